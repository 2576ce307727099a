#pragma once

class QCoreApplication;

// Qt's own standard texts (OK/Cancel, file dialogs, edit context menus) in Chinese, from the system's Qt
// translations; false when they are not installed (the texts then stay English).
bool installQtTranslations(QCoreApplication& application);
