/*
 * Wraps the GUI message box: an OK notice, and a yes/no question that is true only for Yes.
 */
#include "MessageBox.h"

#include "platform/Services.h"

void MessageBox::inform(const Text &text) { platform::gui().messageBox(text, platform::MessageButtons::Ok); }

bool MessageBox::askYesNo(const Text &question)
{
    return platform::gui().messageBox(question, platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}
