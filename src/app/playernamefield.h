#pragma once

#include <QLineEdit>

// The field a player types their name in. Names travel as the last field
// of a message: at most 32 characters.
inline QLineEdit* playerNameField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(32);
    return edit;
}
