// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The spinner beside an edit box: two small arrow buttons. The value lives in the
// workbench; the spinner only says which way it was asked to go.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(const QString& Name, QWidget* Parent = nullptr);

signals:
    void Step(int Delta);
};
