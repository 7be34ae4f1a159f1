#pragma once

#include <QString>

class QWidget;

// A modal box with the critical icon, the text and one OK button, over
// `parent` when there is one.
void ShowCriticalBox(const QString& text, const QString& caption, QWidget* parent);
