#pragma once

#include "platform/Gui.h"

#include <string>

// The character set a page is in: the one its server declares, else the one
// its own meta tag names, else UTF-8 when the page is well-formed UTF-8,
// else GB18030.
std::string pageCharset(const platform::WebPage &page);

// The page as the program's text, decoded by its character set; a set the
// program does not know is read as UTF-8.
Text pageText(const platform::WebPage &page);
