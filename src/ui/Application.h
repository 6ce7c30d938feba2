// What the application is before its window opens: its title, version, icon and language.
#pragma once

class QApplication;

void InitApplication(QApplication& application);
