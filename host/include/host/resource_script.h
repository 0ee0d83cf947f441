// A reader of Windows resource scripts (.rc) for the parts the modules'
// scripts use: dialog templates (DIALOG and DIALOGEX with STYLE, EXSTYLE,
// CAPTION and FONT; PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, and CONTROL of the
// classes "Button" and "Static" with SS_BITMAP), bitmaps (BITMAP naming a
// .bmp file) and string tables (STRINGTABLE), with comments, #include of
// header files, and #define of numbers. Headers in angle brackets are the
// system's: the reader knows the Windows style names the scripts use itself.
#pragma once

#include <string>
#include <vector>

#include "dialog_resources.h"
#include "input_error.h"

namespace host {

// One file of a module's resources: its path, as messages name it, and its
// bytes.
struct ResourceFile {
  std::string path;
  std::string bytes;
};

// Reads the script FILES[0]. A file it includes or names is found among the
// others by its name or by the end of its path ("/name"). Throws InputError
// naming the file and the line of the first fault; an empty list reads as
// no resources.
ModuleResources readResourceScript(const std::vector<ResourceFile>& files);

}  // namespace host
