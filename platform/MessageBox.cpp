/*
 * Shows message boxes through the installed GUI run time, so one must be installed before either
 * call; without a title, the box shows the program's name.
 */
#include "MessageBox.h"

#include "Services.h"

namespace platform {

void MessageBox::inform(const Text &text) { gui().messageBox(text, MessageButtons::Ok); }

bool MessageBox::askYesNo(const Text &question)
{
    return gui().messageBox(question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

} // namespace platform
