#pragma once

#include <string>

// A PostScript feature block. The title is the feature's keyword, a space and the option's.
inline std::string Block(const std::string& title, const std::string& code)
{
    return "\nfeaturebegin{\n%%BeginFeature: *" + title + "\n\t" + code + "\n%%EndFeature\n}featurecleanup\n";
}
