// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Who a graded program belongs to, as the learning system named its submission.
struct Student {
    QString FullName; // "Ján Novák"; empty for a program that did not come from the learning system
    QString Participant; // the participant number, digits only; empty likewise
    QString
        Folder; // the submission's name prefix as found, "Ján Novák_12345_assignsubmission_file_"
};
