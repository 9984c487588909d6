#pragma once
// The one exception type of the XML DOM: file errors, write errors and input
// the reader refuses (nesting deeper than any real document).

#include <stdexcept>

class EXmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
