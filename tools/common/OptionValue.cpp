/*
 * Matches an option in both spellings and fetches its value; TakeOptionValue compares only
 * lengths, so IsOption must have accepted argv[i] first.
 */
#include "common/OptionValue.h"

bool IsOption(std::string_view argument, std::string_view option)
{
    return argument == option ||
           (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
            argument[option.size()] == '=');
}

bool TakeOptionValue(int argc, char** argv, int& i, std::string_view option, std::string& value)
{
    const std::string_view argument = argv[i];
    if (argument.size() > option.size() && argument[option.size()] == '=') {
        // "--capo=" yields an empty value and still succeeds.
        value = std::string(argument.substr(option.size() + 1));
        return true;
    }
    if (i + 1 >= argc)
        return false;
    value = argv[++i];
    return true;
}
