#pragma once

#include <string>
#include <string_view>

// `argument` is `option` ("--capo"), alone or with its value joined by "="
// ("--capo=2").
bool IsOption(std::string_view argument, std::string_view option);

// The value of the option argv[i] names: after its "=", or else the next
// argument, which `i` then moves on to. False when there is no next argument.
bool TakeOptionValue(int argc, char** argv, int& i, std::string_view option, std::string& value);
