// SPDX-License-Identifier: MIT
#pragma once

// Texts that name the application wherever it speaks.
namespace AppInfo {
inline constexpr const char* Title = "Vendax 2: Quorbit (verzia 13.11.2003)";
inline constexpr const char* MainCaption = "Vendax: Emulátor Turingovho stroja";
} // namespace AppInfo
