/*
 * Tracks which button slot is selected and lit, from the mouse position and from the arrow inputs.
 * Screen hovering and highlighting cover slots from kFirstSlot to ButtonCount, while an open
 * window uses FirstSelectable to LastSelectable. Both ranges are clamped to the slot table. Arrow
 * steps fire once per press through NavLatch, which reopens only when neither arrow of that axis
 * is held.
 */
#include "frontend/widget_slots.h"

#include <algorithm>

#include "app/mform.h"
#include "audio/sound_effects.h"
#include "frontend/menu_button.h"

namespace vontra {

namespace {

// Slot ranges come from game state that may name slots of an earlier screen; clamp to the table.
int Lo(int first) {
  return std::max(first, kFirstSlot);
}
int Hi(int last) {
  return std::min(last, kLastSlot);
}

bool Contains(const TMenuButton& b, int x, int y) {
  // Edges count as inside: a button at X 100 with Width 50 takes x from 100 to 150.
  return b.X <= x && x <= b.X + b.Width && b.Y <= y && y <= b.Y + b.Height;
}

int FirstHit(const TMForm& form, int first, int last) {
  for (int i = Lo(first); i <= Hi(last); ++i) {
    const TMenuButton* b = form.WidgetSlots[i].get();
    if (b != nullptr && Contains(*b, form.MouseX, form.MouseY)) return i;
  }
  // 0 means no button lies under the pointer; where buttons overlap, the lowest slot wins.
  return 0;
}

void Highlight(TMForm& form, int first, int last, bool honourSilentFlag) {
  for (int i = Lo(first); i <= Hi(last); ++i) {
    TMenuButton* b = form.WidgetSlots[i].get();
    if (i == form.SelectedWidget || b == nullptr) continue;
    b->Deactivate();
    b->IsActive = false;
  }
  const int s = form.SelectedWidget;
  if (s < kFirstSlot || s > kLastSlot) return;
  TMenuButton* b = form.WidgetSlots[s].get();
  if (b == nullptr || b->IsActive) return;
  // The screen's first highlight after opening can be silent once; window highlights ignore the
  // flag and play the sound.
  if (honourSilentFlag && form.SilentFirstHighlight) {
    form.SilentFirstHighlight = false;
  } else {
    PlaySound(form, "B_Act");
  }
  b->Activate();
  b->IsActive = true;
}

void FreeSlots(TMForm& form, int first, int last) {
  for (int i = Lo(first); i <= Hi(last); ++i) {
    form.WidgetSlots[i].reset();
  }
  form.ButtonCount = 0;
}

}  // namespace

void HoverScreen(TMForm& form) {
  const int hit = FirstHit(form, kFirstSlot, form.ButtonCount);
  // Off every button, the screen keeps its selection, whereas a window drops to 0.
  if (hit != 0) form.SelectedWidget = hit;
}

void HoverWindow(TMForm& form) {
  form.SelectedWidget = FirstHit(form, form.FirstSelectable, form.LastSelectable);
}

void HoverSelection(TMForm& form) {
  if (form.WindowKind != WindowKinds::kNone) {
    HoverWindow(form);
  } else {
    HoverScreen(form);
  }
}

void SelectNext(TMForm& form, bool wrap) {
  form.NavHitEnd = false;
  int& s = form.SelectedWidget;
  // A selection outside the range restarts from FirstSelectable before stepping, so that step
  // lands on the second button.
  if (s < form.FirstSelectable || s > form.LastSelectable) s = form.FirstSelectable;
  if (wrap) {
    s = s == form.LastSelectable ? form.FirstSelectable : s + 1;
  } else if (s < form.LastSelectable) {
    ++s;
  } else {
    // Without wrap, stepping past the end keeps the selection and sets NavHitEnd.
    form.NavHitEnd = true;
  }
  // The latch closes after each step, so a held arrow moves only once until released.
  form.NavLatch = false;
}

void SelectPrevious(TMForm& form, bool wrap) {
  form.NavHitEnd = false;
  int& s = form.SelectedWidget;
  if (s < form.FirstSelectable || s > form.LastSelectable) s = form.FirstSelectable;
  if (wrap) {
    s = s == form.FirstSelectable ? form.LastSelectable : s - 1;
  } else if (s > form.FirstSelectable) {
    --s;
  } else {
    form.NavHitEnd = true;
  }
  form.NavLatch = false;
}

void NavigateVertical(TMForm& form, bool wrap) {
  const InputStateSet& keys = form.InputStates;
  if (keys.Up && form.NavLatch) SelectPrevious(form, wrap);
  if (keys.Down && form.NavLatch) SelectNext(form, wrap);
  if (!keys.Up && !keys.Down) form.NavLatch = true;
}

void NavigateHorizontal(TMForm& form, bool wrap) {
  const InputStateSet& keys = form.InputStates;
  if (keys.Right && form.NavLatch) SelectNext(form, wrap);
  if (keys.Left && form.NavLatch) SelectPrevious(form, wrap);
  if (!keys.Left && !keys.Right) form.NavLatch = true;
}

void HighlightButtons(TMForm& form) {
  Highlight(form, kFirstSlot, form.ButtonCount, true);
}

void HighlightWindowButtons(TMForm& form) {
  Highlight(form, form.FirstSelectable, form.LastSelectable, false);
}

void FreeButtons(TMForm& form) {
  FreeSlots(form, kFirstSlot, form.ButtonCount);
}

void FreeWindowButtons(TMForm& form) {
  FreeSlots(form, form.FirstSelectable, form.LastSelectable);
}

}  // namespace vontra
