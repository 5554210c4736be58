#pragma once
// Working the interface from the keyboard. The arrow keys move a focus to the nearest button in
// their direction, Tab and Shift+Tab to the next and previous one in reading order (round at the
// ends); Enter and Space press the focused button as a tap at its centre would. The first of
// these keys only shows where the focus starts: the first button in reading order (the last for
// Shift+Tab). A pointer going down hides the focus again.
//
// The buttons taken are the shown, interactable ones that a tap at their centre would reach, on
// the topmost canvas that has any; so a prompt over a screen keeps the focus to itself. The
// keys are left alone while a canvas keeps them for its own controls (Canvas::
// keyboard_navigation off: the mission's rifle controls, whose fire key is Space), while a
// screen with a navigation of its own holds them (claim), and while an advert covers the game.
//
// The event system runs this in every input step, after the pointers.
#include <vector>

namespace veltrane {

class Behaviour;
class SceneObject;

class KeyboardNavigation {
public:
    // Forgets the focus and every claim.
    static void reset();
    // The focused button while the keyboard works the interface and it is shown; null
    // otherwise. The window draws the highlight around it.
    static SceneObject* focused();
    // The buttons the keys move between now, in reading order (empty while they are left alone).
    static std::vector<SceneObject*> candidates();
    // A screen that reads the keys itself holds them while `owner` is switched on and its object
    // active; release() gives them back at once.
    static void claim(const Behaviour& owner);
    static void release(const Behaviour& owner);
    // A tap at the centre of `element` made by a key (a screen's own Enter): as any tap, but it
    // leaves the focus shown. False when the element is not under a canvas.
    static bool tap(const SceneObject& element);

    // The keyboard's part of the input step.
    static void process();
};

} // namespace veltrane
