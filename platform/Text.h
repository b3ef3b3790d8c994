#pragma once

#include <string>
#include <vector>

// Every text the program handles is a GBK byte string (characters outside
// GBK are kept as their GB18030 sequences). Lengths and positions count bytes.
using Text = std::string;

// A length-counted block of bytes: file contents, encrypted fields, resources.
using ByteSet = std::string;

// A list of texts made by a platform service (installed voices, split pieces).
using TextArray = std::vector<Text>;
