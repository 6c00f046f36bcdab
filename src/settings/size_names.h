#pragma once

#include <string>

class TForm1;

// The name of the checked size item as the settings file spells it: the last checked of Tiny,
// Small, Medium, Large and Huge, or empty when none is checked.
std::string checked_size_name(const TForm1& form);
