/*
 * Maps each window identifier to the bindings function of the file that handles that window, so a
 * window can be loaded from its identifier alone. A value that no case names gets empty bindings.
 */
#include "WindowCatalogue.h"

#include "FindReplace.h"
#include "HelpCommands.h"
#include "MainWindow.h"
#include "memo/MemoWindow.h"
#include "passwords/EditEntryWindow.h"
#include "passwords/PasswordKeeperWindow.h"

platform::WindowBindings bindingsOf(platform::WindowId window)
{
    switch (window) {
    case platform::WindowId::Main: return mainWindowBindings();
    case platform::WindowId::Find: return findWindowBindings();
    case platform::WindowId::Replace: return replaceWindowBindings();
    case platform::WindowId::GoToLine: return goToLineWindowBindings();
    case platform::WindowId::Update: return updateWindowBindings();
    case platform::WindowId::Memo: return memoWindowBindings();
    case platform::WindowId::PasswordKeeper: return passwords::passwordKeeperWindowBindings();
    case platform::WindowId::EditEntry: return passwords::editEntryWindowBindings();
    }
    // Reached by a value no case names; that window then binds no handlers.
    return {};
}
