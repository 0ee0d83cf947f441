// Annotations: screen texts the host keeps for the modules.
#include "OrbiterAPI.h"
#include "simulation.h"

// The list owns each note through its own heap allocation, so the handle returned, a pointer to
// the note itself, stays valid while later notes are added.
NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& colour) {
  auto& notes = host::Simulation::current().ops().annotations;
  notes.push_back(std::make_unique<HostAnnotation>());
  HostAnnotation& note = *notes.back();
  note.exclusive = exclusive;
  note.size = size;
  note.colour = colour;
  return &note;
}

void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2) {
  HostAnnotation* note = host::asAnnotation(hNote);
  if (!note) return;
  note->box[0] = x1;
  note->box[1] = y1;
  note->box[2] = x2;
  note->box[3] = y2;
}

// A null text blanks the note but keeps it in the list.
void oapiAnnotationSetText(NOTEHANDLE hNote, char* note) {
  if (hNote) host::asAnnotation(hNote)->text = note ? note : "";
}
