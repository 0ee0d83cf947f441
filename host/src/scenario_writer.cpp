/*
 * Writes the running state back as scenario text, with the loaded document as a template: its
 * blocks keep their order, while the ships, focus, camera mode and date take their current values.
 */
#include "scenario_writer.h"

#include "formatted.h"
#include "text_reader.h"

namespace host {

std::string composeScenario(const ScenarioDocument& loaded, const ScenarioState& now) {
  std::string out;
  auto writeShips = [&] {
    out += "BEGIN_SHIPS\n";
    for (const auto& v : now.vessels) {
      out += v->name + ":" + v->className + "\n";
      HostScenarioFile file;
      file.out = &out;
      // The vessel's lines reach the same string through file.out, so they land between its header
      // and END.
      v->callbacks->clbkSaveState(&file);
      out += "END\n";
    }
    out += "END_SHIPS\n";
  };
  if (loaded.blocks.empty()) {
    if (now.focus) out += "BEGIN_FOCUS\n  Ship " + now.focus->name + "\nEND_FOCUS\n\n";
    writeShips();
  }
  for (size_t b = 0; b < loaded.blocks.size(); ++b) {
    const ScenarioBlock& block = loaded.blocks[b];
    if (static_cast<int>(b) == loaded.shipsBlock) {
      writeShips();
      continue;
    }
    for (const ScenarioLine& line : block.lines) {
      // Words are matched with comment and margins stripped, but a line that matches nothing goes
      // out as loaded, comment included. A replaced line loses its comment.
      const auto words = splitWords(stripScenarioLine(line.text));
      if (block.name == "FOCUS" && now.focus && words.size() >= 2 && equalsIgnoreCase(words[0], "Ship"))
        out += "  Ship " + now.focus->name + "\n";
      else if (block.name == "CAMERA" && words.size() >= 2 && equalsIgnoreCase(words[0], "MODE"))
        out += std::string("  MODE ") + (now.internalView ? "Cockpit" : "Extern") + "\n";
      else if (block.name == "ENVIRONMENT" && words.size() >= 3 && equalsIgnoreCase(words[0], "Date") &&
               equalsIgnoreCase(words[1], "MJD"))
        out += "  Date MJD " + formatted("%.8f", now.mjd) + "\n";
      else
        out += line.text + "\n";
    }
  }
  return out;
}

}  // namespace host
