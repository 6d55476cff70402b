#pragma once
// The style the own edit controls paint with: the platform's style, except
// that a control with the own frame gets a flat one-pixel frame in the colour
// its look names now, and a drop-down list is filled flat with its
// background colour. The look reads the colours at paint time, so a focus
// move or a hover only repaints the control; the background comes from the
// control's palette. It is the application's style, so an application
// style sheet (a skin) wraps it as it wraps any style and paints what its
// rules name; a control that keeps its own colours fills its background
// itself and the skin's rules for it name only the border.
namespace vcl {

// Makes the look style the application's style, unless it already is; the
// first control made does it.
void install_look_style();

} // namespace vcl
