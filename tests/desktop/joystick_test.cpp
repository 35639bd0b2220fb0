/*
 * Tests the desktop's pad input on SDL's virtual joysticks under the dummy video driver: axis
 * scaling, numbered-button reading for devices without a mapping, controller-layer reading for
 * mapped pads, and how SdlEventSource tracks plugging and turns pad presses into game events. Each
 * fixture test makes an SdlSession, attaches virtual devices, sets their axes, buttons and hats,
 * and calls SDL_JoystickUpdate so the values can be read. Readings go through AddJoystickStates or
 * AddControllerStates on the session's open device, or come out as events polled from an event
 * source that shares the same session.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/joystick_axis.h"
#include "platform/sdl/sdl_event_source.h"
#include "platform/sdl/sdl_input_states.h"
#include "sdl_test_support.h"

namespace vontra {
namespace {

// From the table: raw values up to 16384 either way give 0, three quarters of the travel (24576)
// gives 500, and both ends give ±1000 even though -32768 is one step further out than 32767.
TEST(JoystickAxis, HalfTheTravelIsDeadAndTheRestReachesTheEnds) {
  struct Case {
    int raw;
    int scaled;
  };
  const Case cases[] = {
      {0, 0},        {100, 0},        {-100, 0},    {16383, 0},     {16384, 0},
      {-16384, 0},   {16417, 2},      {-16417, -2}, {24576, 500},   {-24576, -500},
      {32767, 1000}, {-32768, -1000}, {32000, 952}, {-32000, -952},
  };
  for (const Case& c : cases) {
    // Every raw value in the table fits a signed 16-bit axis, so the cast keeps it unchanged.
    EXPECT_EQ(ScaleJoystickAxis(static_cast<int16_t>(c.raw)), c.scaled) << c.raw;
  }
}

class VirtualJoystick : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver's window never has the focus, which would freeze the pad's values.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    session_ = MakeDummySession();
    // Virtual joysticks can only be attached once the joystick subsystem is up, so the session
    // must have started it.
    ASSERT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
  }
  // A pad with two axes, ten buttons and one hat; returns its device index.
  int Attach() {
    // SDL_JoystickAttachVirtual returns the new device index, or -1 with the reason in
    // SDL_GetError.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 10, 1);
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
  }
  // Lets the event source see plugging events.
  void Pump(SdlEventSource& events) {
    // Only the polling matters here, because that is when the source acts on devices coming and
    // going; the events themselves are thrown away.
    PlatformEvent e;
    while (events.Poll(e)) {
    }
  }
  // The game events that came out since the last call.
  static std::string Drain(SdlEventSource& events) {
    std::vector<PlatformEvent> out;
    PlatformEvent e;
    while (events.Poll(e)) out.push_back(e);
    // Describe makes a string such as "pad a;pad other;" or "unplugged;", and an empty string when
    // nothing came out.
    return Describe(out);
  }
  // A fresh SDL that reads the environment again, as the game does at start.
  void Restart() {
    // The old session is dropped first and the background hint is set again, as in SetUp, before
    // the new one is made.
    session_.reset();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    session_ = MakeDummySession();
  }
  std::shared_ptr<SdlSession> session_;
};

TEST_F(VirtualJoystick, PluggedInAfterStartIsPickedUpAndUnpluggedIsDropped) {
  SdlEventSource events(session_);
  // The session starts with no pad; after attaching, it takes one only once the source has been
  // polled, and drops it again on detach.
  Pump(events);
  ASSERT_EQ(session_->Joystick(), nullptr);
  const int index = Attach();
  Pump(events);
  ASSERT_NE(session_->Joystick(), nullptr);
  // Matching instance IDs show that the session opened the device that was just attached.
  EXPECT_EQ(SDL_JoystickInstanceID(session_->Joystick()), SDL_JoystickGetDeviceInstanceID(index));
  SDL_JoystickDetachVirtual(index);
  Pump(events);
  EXPECT_EQ(session_->Joystick(), nullptr);
}

TEST_F(VirtualJoystick, AxesHatAndButtonSlotsHoldTheirStates) {
  const int index = Attach();
  // Opened directly here, with no event source involved.
  session_->OpenJoystickIfNone();
  SDL_Joystick* pad = session_->Joystick();
  ASSERT_NE(pad, nullptr);

  struct Case {
    const char* name;
    int axisX, axisY;
    Uint8 hat;
    int button;  // counted from 1, 0 for none
    InputStateSet expected;
  };
  // The flags are passed in the order of InputStateSet's fields, so this order must follow the
  // struct's.
  const auto states = [](bool up, bool down, bool left, bool right, bool pause, bool escape,
                         bool yes, bool no, bool fire) {
    return InputStateSet{up, down, left, right, pause, escape, yes, no, fire};
  };
  // ±16000 lies inside the dead zone and ±30000 outside it; a negative Y means up. Buttons counted
  // from 1: 4 to 8 are pause, escape, yes, no and fire, while 3 and 9 read as nothing.
  const Case cases[] = {
      {"centred", 0, 0, SDL_HAT_CENTERED, 0, states(0, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"inside the dead zone", 16000, -16000, SDL_HAT_CENTERED, 0,
       states(0, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"right and up", 30000, -30000, SDL_HAT_CENTERED, 0, states(1, 0, 0, 1, 0, 0, 0, 0, 0)},
      {"left and down", -30000, 30000, SDL_HAT_CENTERED, 0, states(0, 1, 1, 0, 0, 0, 0, 0, 0)},
      {"hat left-up", 0, 0, SDL_HAT_LEFTUP, 0, states(1, 0, 1, 0, 0, 0, 0, 0, 0)},
      {"button 3 is not read", 0, 0, SDL_HAT_CENTERED, 3, states(0, 0, 0, 0, 0, 0, 0, 0, 0)},
      {"button 4 pause", 0, 0, SDL_HAT_CENTERED, 4, states(0, 0, 0, 0, 1, 0, 0, 0, 0)},
      {"button 5 escape", 0, 0, SDL_HAT_CENTERED, 5, states(0, 0, 0, 0, 0, 1, 0, 0, 0)},
      {"button 6 yes", 0, 0, SDL_HAT_CENTERED, 6, states(0, 0, 0, 0, 0, 0, 1, 0, 0)},
      {"button 7 no", 0, 0, SDL_HAT_CENTERED, 7, states(0, 0, 0, 0, 0, 0, 0, 1, 0)},
      {"button 8 fire", 0, 0, SDL_HAT_CENTERED, 8, states(0, 0, 0, 0, 0, 0, 0, 0, 1)},
      {"button 9 is not read", 0, 0, SDL_HAT_CENTERED, 9, states(0, 0, 0, 0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(pad, 0, static_cast<Sint16>(c.axisX));
    SDL_JoystickSetVirtualAxis(pad, 1, static_cast<Sint16>(c.axisY));
    SDL_JoystickSetVirtualHat(pad, 0, c.hat);
    // Every button is written on each case, so the previous case's button is released; b + 1 turns
    // the 0-based index into the count from 1.
    for (int b = 0; b < 10; ++b) SDL_JoystickSetVirtualButton(pad, b, b + 1 == c.button);
    // The virtual values are read only after this update.
    SDL_JoystickUpdate();
    InputStateSet s;
    AddJoystickStates(pad, s);
    EXPECT_TRUE(s == c.expected) << c.name;
  }
  SDL_JoystickDetachVirtual(index);
}

TEST_F(VirtualJoystick, NothingIsHeldWhileTheWindowIsNotActive) {
  const int index = Attach();
  session_->OpenJoystickIfNone();
  ASSERT_NE(session_->Joystick(), nullptr);
  // Index 7 is button 8 counted from 1, which the table above reads as fire.
  SDL_JoystickSetVirtualButton(session_->Joystick(), 7, 1);  // fire
  SDL_JoystickSetVirtualAxis(session_->Joystick(), 0, 32767);
  SDL_JoystickUpdate();
  InputStateSet direct;
  AddJoystickStates(session_->Joystick(), direct);
  ASSERT_TRUE(direct.Fire && direct.Right);
  // The dummy driver's window never has the keyboard focus.
  ASSERT_FALSE(session_->Active());
  // Reading through SdlInputStates gives nothing while the session is not active, even though the
  // direct reading above shows fire and right held.
  SdlInputStates input(session_);
  const InputStateSet s = input.Read();
  EXPECT_FALSE(s.Fire);
  EXPECT_FALSE(s.Right);
  SDL_JoystickDetachVirtual(index);
}

TEST_F(VirtualJoystick, AMappedPadReadsThroughTheControllerLayer) {
  const int index = AttachVirtualController();
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));
  session_->OpenJoystickIfNone();
  ASSERT_NE(session_->Controller(), nullptr);
  SDL_Joystick* pad = session_->Joystick();
  ASSERT_NE(pad, nullptr);

  struct Case {
    const char* name;
    int axis;  // an SDL_GameControllerAxis, -1 for none
    int value;
    int button;  // an SDL_GameControllerButton, -1 for none
    InputStateSet expected;
  };
  // The controller layer is not expected to set yes or no in any of these cases.
  const auto states = [](bool up, bool down, bool left, bool right, bool pause, bool escape,
                         bool fire) {
    return InputStateSet{up, down, left, right, pause, escape, false, false, fire};
  };
  // Only the left stick and the right trigger count. A trigger at 0, the middle of its raw range,
  // is not a pull. A fires, B escapes and Start pauses; X, the left trigger and the right stick
  // read as nothing.
  const Case cases[] = {
      {"nothing", -1, 0, -1, states(0, 0, 0, 0, 0, 0, 0)},
      {"stick in the dead zone", SDL_CONTROLLER_AXIS_LEFTX, 16000, -1, states(0, 0, 0, 0, 0, 0, 0)},
      {"stick left", SDL_CONTROLLER_AXIS_LEFTX, -30000, -1, states(0, 0, 1, 0, 0, 0, 0)},
      {"stick right", SDL_CONTROLLER_AXIS_LEFTX, 30000, -1, states(0, 0, 0, 1, 0, 0, 0)},
      {"stick up", SDL_CONTROLLER_AXIS_LEFTY, -30000, -1, states(1, 0, 0, 0, 0, 0, 0)},
      {"stick down", SDL_CONTROLLER_AXIS_LEFTY, 30000, -1, states(0, 1, 0, 0, 0, 0, 0)},
      {"right stick is not read", SDL_CONTROLLER_AXIS_RIGHTX, 30000, -1,
       states(0, 0, 0, 0, 0, 0, 0)},
      {"right trigger fires", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -1,
       states(0, 0, 0, 0, 0, 0, 1)},
      {"right trigger half way is no pull", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, -1,
       states(0, 0, 0, 0, 0, 0, 0)},
      {"left trigger does not", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, -1,
       states(0, 0, 0, 0, 0, 0, 0)},
      {"d-pad up", -1, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, states(1, 0, 0, 0, 0, 0, 0)},
      {"d-pad down", -1, 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, states(0, 1, 0, 0, 0, 0, 0)},
      {"d-pad left", -1, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, states(0, 0, 1, 0, 0, 0, 0)},
      {"d-pad right", -1, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, states(0, 0, 0, 1, 0, 0, 0)},
      {"A fires", -1, 0, SDL_CONTROLLER_BUTTON_A, states(0, 0, 0, 0, 0, 0, 1)},
      {"B is escape", -1, 0, SDL_CONTROLLER_BUTTON_B, states(0, 0, 0, 0, 0, 1, 0)},
      {"start pauses", -1, 0, SDL_CONTROLLER_BUTTON_START, states(0, 0, 0, 0, 1, 0, 0)},
      {"X is not read", -1, 0, SDL_CONTROLLER_BUTTON_X, states(0, 0, 0, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // Resting the pad first keeps the previous case's axis or button from still being held.
    RestVirtualController(pad);
    // The controller's axis and button numbers are used as the virtual device's own numbers, so
    // this test relies on the two lining up.
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, static_cast<Sint16>(c.value));
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, 1);
    SDL_JoystickUpdate();
    InputStateSet s;
    AddControllerStates(session_->Controller(), s);
    EXPECT_TRUE(s == c.expected) << c.name;
  }
  SDL_JoystickDetachVirtual(index);
}

TEST_F(VirtualJoystick, AControllerPluggedInUnpluggedAndPluggedAgainIsPickedUpEachTime) {
  SdlEventSource events(session_);
  // Two rounds show that a pad is opened again after an unplug, and that both the controller and
  // the joystick are cleared each time.
  for (int round = 0; round < 2; ++round) {
    const int index = AttachVirtualController();
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump(events);
    ASSERT_NE(session_->Controller(), nullptr) << round;
    SDL_JoystickSetVirtualButton(session_->Joystick(), SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    InputStateSet s;
    AddControllerStates(session_->Controller(), s);
    EXPECT_TRUE(s.Fire) << round;
    SDL_JoystickDetachVirtual(index);
    Pump(events);
    EXPECT_EQ(session_->Controller(), nullptr) << round;
    EXPECT_EQ(session_->Joystick(), nullptr) << round;
  }
}

TEST_F(VirtualJoystick, ADeviceWithoutAMappingKeepsTheNumberedButtons) {
  // SDL_JOYSTICK_TYPE_UNKNOWN gives SDL no mapping, so the session opens only a plain joystick and
  // reading falls back to the numbered buttons.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 10, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(index));
  session_->OpenJoystickIfNone();
  EXPECT_EQ(session_->Controller(), nullptr);
  ASSERT_NE(session_->Joystick(), nullptr);
  SDL_JoystickSetVirtualButton(session_->Joystick(), 7, 1);  // button 8: fire
  SDL_JoystickUpdate();
  InputStateSet s;
  AddJoystickStates(session_->Joystick(), s);
  EXPECT_TRUE(s.Fire);
  SDL_JoystickDetachVirtual(index);
}

// The game hears a pad's presses as such (A, B, Start, anything else) and decides itself what
// they stand for: Enter and Escape in the menus, typing in the name picker.
TEST_F(VirtualJoystick, APadsButtonsAndRightTriggerArriveAsPressesOnce) {
  SdlEventSource events(session_);
  ASSERT_GE(AttachVirtualController(), 0) << SDL_GetError();
  Pump(events);
  ASSERT_NE(session_->Controller(), nullptr);
  SDL_Joystick* pad = session_->Joystick();
  // The pad is rested and the queue drained, so the steps start with nothing held and no leftover
  // plugging events.
  RestVirtualController(pad);
  SDL_JoystickUpdate();
  Drain(events);

  // One step after another: what the pad does, and what the game hears.
  struct Step {
    const char* name;
    int button;  // an SDL_GameControllerButton set to `down`, -1 for none
    bool down;
    int trigger;  // the right trigger's raw value, or kKeep
    std::string expected;
  };
  // Out of the 16-bit range, so it can never match a real trigger value.
  constexpr int kKeep = 1 << 20;
  // A press is heard once and a release not at all. The trigger counts as pulled at 30000 but not
  // at 0, pulling it further adds nothing, and only after letting go does the next pull count
  // again. The d-pad and X arrive as "pad other".
  const Step steps[] = {
      {"A pressed", SDL_CONTROLLER_BUTTON_A, true, kKeep, "pad a;"},
      {"A released", SDL_CONTROLLER_BUTTON_A, false, kKeep, ""},
      {"B pressed", SDL_CONTROLLER_BUTTON_B, true, kKeep, "pad b;"},
      {"B released", SDL_CONTROLLER_BUTTON_B, false, kKeep, ""},
      {"trigger half way", -1, false, 0, ""},
      {"trigger pulled", -1, false, 30000, "pad a;"},
      {"trigger pulled further: no second press", -1, false, 32767, ""},
      {"trigger let go", -1, false, -32768, ""},
      {"trigger pulled again", -1, false, 32767, "pad a;"},
      {"Start pressed", SDL_CONTROLLER_BUTTON_START, true, kKeep, "pad start;"},
      {"Start released", SDL_CONTROLLER_BUTTON_START, false, kKeep, ""},
      {"d-pad: the pad is in use", SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, kKeep, "pad other;"},
      {"X: the pad is in use", SDL_CONTROLLER_BUTTON_X, true, kKeep, "pad other;"},
  };
  for (const Step& s : steps) {
    if (s.button >= 0) SDL_JoystickSetVirtualButton(pad, s.button, s.down);
    if (s.trigger != kKeep) {
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                 static_cast<Sint16>(s.trigger));
    }
    SDL_JoystickUpdate();
    // Draining after every step ties each expected string to that step alone.
    EXPECT_EQ(Drain(events), s.expected) << s.name;
  }
}

TEST_F(VirtualJoystick, UnpluggingThePadInUseIsReportedAndAnotherTakesOver) {
  SdlEventSource events(session_);
  ASSERT_GE(AttachVirtualController(), 0) << SDL_GetError();
  Pump(events);
  const SDL_JoystickID first = SDL_JoystickInstanceID(session_->Joystick());
  // A second pad plugged in and out while the first drives changes nothing.
  ASSERT_EQ(AttachVirtualController(), 1) << SDL_GetError();
  Drain(events);
  EXPECT_EQ(SDL_JoystickInstanceID(session_->Joystick()), first);
  SDL_JoystickDetachVirtual(1);
  // Unplugging a pad that is not in use produces no event at all.
  EXPECT_EQ(Drain(events), "");

  ASSERT_EQ(AttachVirtualController(), 1) << SDL_GetError();
  // The ID is taken now because detaching index 0 moves this pad down to index 0.
  const SDL_JoystickID second = SDL_JoystickGetDeviceInstanceID(1);
  Drain(events);
  SDL_JoystickDetachVirtual(0);
  // Unplugging the pad in use is reported, and the session moves on to the remaining pad.
  EXPECT_EQ(Drain(events), "unplugged;");
  ASSERT_NE(session_->Controller(), nullptr);
  EXPECT_EQ(SDL_JoystickInstanceID(session_->Joystick()), second);
  // Index 0 is now the second pad, the one in use, so this unplug is reported too.
  SDL_JoystickDetachVirtual(0);
  EXPECT_EQ(Drain(events), "unplugged;");
  EXPECT_EQ(session_->Joystick(), nullptr);
}

TEST_F(VirtualJoystick, AMappingInSdlGameControllerConfigMakesAnUnknownDeviceAPad) {
  // A stick of a make SDL has never heard of (SDL keys a mapping on the maker's and the model's
  // numbers, which the device must therefore have).
  const auto attach = [] {
    SDL_VirtualJoystickDesc desc;
    // The descriptor is zeroed so that every field not set below is empty, and the version field
    // must be filled in for SDL to accept it.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 10;
    desc.nhats = 1;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Odd stick";
    return SDL_JoystickAttachVirtualEx(&desc);
  };
  int index = attach();
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(index));
  // A GUID is 16 bytes, which SDL writes as 32 hex digits plus the terminator.
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  // Only the GUID was needed, so the device is detached until SDL has been restarted with the
  // mapping.
  SDL_JoystickDetachVirtual(index);

  // A on button 10, B on button 3, Start on button 1: none where the numbered slots put them.
  const std::string mapping = std::string(guid) +
                              ",Configured pad,a:b9,b:b2,start:b0,leftx:a0,lefty:a1,"
                              "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
  // The variable is set before the restart so the new SDL reads it at start, and unset afterwards
  // so it cannot affect later tests.
  setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
  Restart();
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  SdlEventSource events(session_);
  // The same descriptor gives the same GUID, so the mapping now applies to it.
  index = attach();
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index)) << mapping;
  Pump(events);
  ASSERT_NE(session_->Controller(), nullptr);
  EXPECT_STREQ(SDL_GameControllerName(session_->Controller()), "Configured pad");

  SDL_Joystick* pad = session_->Joystick();
  // Button index 7 is not bound in the mapping, so the controller layer does not read it as fire.
  SDL_JoystickSetVirtualButton(pad, 7, 1);  // numbered button 8, fire on an unmapped device
  SDL_JoystickUpdate();
  InputStateSet s;
  AddControllerStates(session_->Controller(), s);
  EXPECT_FALSE(s.Fire);
  // Index 9 is where the mapping puts A, and the left hat is bound to the d-pad's left.
  SDL_JoystickSetVirtualButton(pad, 9, 1);
  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFT);
  SDL_JoystickUpdate();
  // The flags are cleared so that only the new reading counts.
  s = {};
  AddControllerStates(session_->Controller(), s);
  EXPECT_TRUE(s.Fire);
  EXPECT_TRUE(s.Left);
  // The unbound button 7 produced no event; only the mapped A and the d-pad came through.
  EXPECT_EQ(Drain(events), "pad a;pad other;") << "A where the mapping puts it, and the d-pad";
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace vontra
