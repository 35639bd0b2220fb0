#pragma once
// What the race's message windows do beyond the common table in message_window.cpp: the scene
// under them, the pause and finish keys, the name entry, the restart after time over, the end
// of the game and the answers to the finish question, the name entry and the send question.
#include "core/named_states.h"

namespace vontra {

class TMForm;

// Under any window of the race: the speed needle, and the gun falls silent unless it rattles.
void DrawRaceUnderWindow(TMForm& form);
// Behind the time-over and game-over windows an explosion in progress plays to its end.
void MoveWreckage(TMForm& form, int lagCount);
// The engine, and the gun if it was firing, sound again when a race window closes.
void ResumeRaceSounds(TMForm& form, WindowKinds closingKind);

// Pause: the pause key or Escape closes it.
void PauseFrame(TMForm& form);
// Finish question: Escape closes it as No.
void FinishQuestionFrame(TMForm& form);
// Time over: the same race again.
void RestartLevel(TMForm& form);
// The game is over: name entry when the score enters the table, else back to the menu.
void EndGame(TMForm& form);

// Name entry: the blinking cursor after the name and the letter picker.
void OpenNameEntry(TMForm& form);
void NameEntryFrame(TMForm& form);
void CloseNameEntry(TMForm& form);

// A click (or Enter, Y, N) answered by the open race window.
void AnswerFinishQuestion(TMForm& form);
void AnswerNameEntry(TMForm& form);
void AnswerSendQuestion(TMForm& form);

}  // namespace vontra
