// What an arm's dialog tells the operator about its buttons.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialog_resources.h"

namespace test_support {

// Every push button of DIALOG is named by an IDC_ symbol and has a string
// in the module's string table saying what it does; the table says nothing
// of a control the dialog lacks.
inline void expectEveryButtonSaysWhatItDoes(const host::ModuleResources& resources,
                                            const host::DialogTemplate& dialog) {
  std::set<int> buttons;
  for (const host::DialogControl& c : dialog.controls) {
    if (c.kind != host::ControlKind::PushButton) continue;
    buttons.insert(c.id);
    EXPECT_EQ(c.name.rfind("IDC_", 0), 0u) << c.id << " is named " << c.name;
    const std::string* does = resources.string(c.id);
    EXPECT_TRUE(does && !does->empty()) << c.name << " says nothing";
  }
  for (const auto& [id, text] : resources.strings) EXPECT_EQ(buttons.count(id), 1u) << id << ": " << text;
}

}  // namespace test_support
