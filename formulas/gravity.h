#pragma once
// The acceleration of gravity, m/s², as the calculations take it.
namespace zvk {

inline constexpr double kGravity = 9.81;
// The rounder value that a few calculations take instead (the forward dynamic factor of the truck
// with an automatic gearbox, the adhesion button of the manual-gearbox windows).
inline constexpr double kGravityRounded = 9.8;

}  // namespace zvk
