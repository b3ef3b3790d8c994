#pragma once

#include "platform/Gui.h"

// The memo window: the stored memo text for editing beside a date box. The
// tools menu's "备忘录" and the tray menu's "打开备忘录" and "密码管理" all
// load it.
void onMemoMenu();
void onTrayMemoMenu();
void onTrayPasswordMenu();

void onMemoWindowCreated();
void saveMemo();
void onMemoCancel();

platform::WindowBindings memoWindowBindings();
