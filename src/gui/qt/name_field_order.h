#pragma once

#include <QString>
#include <QStringList>

// The chosen files in the order the dialog's name field lists them, which is
// the order the user typed or clicked them. Qt's file dialog lists them in
// the folder's order once it has read the folder, and as typed until then.
// Files the field does not name keep Qt's order, after the others.
QStringList InNameFieldOrder(const QStringList& files, const QString& name_field);
