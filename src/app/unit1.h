#pragma once

#include "geometry/quads.h"
#include "vcl/application.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/timer.h"

// The clock window. Its behaviour lives with its subsystems: geometry/ (outlines, transforms,
// MakeRgn), clock/ (tick, painting), commands/ (mouse, menu) and settings/ (the settings file).
class TForm1 : public vcl::TForm {
 public:
  explicit TForm1(vcl::TComponent* owner);
  ~TForm1() override;

  vcl::TTimer* Timer2 = nullptr;
  vcl::TPopupMenu* PopupMenu1 = nullptr;
  vcl::TMenuItem* Size1 = nullptr;
  vcl::TMenuItem* Color1 = nullptr;
  vcl::TMenuItem* N1 = nullptr;
  vcl::TMenuItem* N2 = nullptr;
  vcl::TMenuItem* Help1 = nullptr;
  vcl::TMenuItem* N3 = nullptr;
  vcl::TMenuItem* Close1 = nullptr;
  vcl::TMenuItem* Huge1 = nullptr;
  vcl::TMenuItem* Large1 = nullptr;
  vcl::TMenuItem* Medium1 = nullptr;
  vcl::TMenuItem* Small1 = nullptr;
  vcl::TMenuItem* Tiny1 = nullptr;
  vcl::TMenuItem* Showtime1 = nullptr;
  vcl::TMenuItem* Showseconds1 = nullptr;
  vcl::TMenuItem* Clockcolor1 = nullptr;
  vcl::TMenuItem* Timecolor1 = nullptr;
  vcl::TColorDialog* ColorDialog1 = nullptr;

  void FormCreate(vcl::TComponent* Sender);
  void WMLButtonDown(vcl::TMessage& Message);
  void FormMouseDown(vcl::TComponent* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                     int X, int Y);
  static TRealQuad I_R(TIntQuad q);
  static TIntQuad R_I(TRealQuad q);
  static TPointArray I_P(TIntQuad q);
  static TRealQuad Rotate(TRealQuad q, double angle);
  static TRealQuad Move(TRealQuad q, std::int32_t dx, std::int32_t dy);
  static TRealPoint RotateP(TRealPoint p, double angle);
  static TRealQuad Scale(TRealQuad q, double size);
  void SetUpArrow();
  void MakeRgn();
  void PaintTime();
  void LoadConfig();
  void SaveConfig();
  void FormPaint(vcl::TComponent* Sender);
  void Timer2Timer(vcl::TComponent* Sender);
  void Close1Click(vcl::TComponent* Sender);
  void Huge1Click(vcl::TComponent* Sender);
  void Large1Click(vcl::TComponent* Sender);
  void Medium1Click(vcl::TComponent* Sender);
  void Small1Click(vcl::TComponent* Sender);
  void Tiny1Click(vcl::TComponent* Sender);
  void Showtime1Click(vcl::TComponent* Sender);
  void Showseconds1Click(vcl::TComponent* Sender);
  void Clockcolor1Click(vcl::TComponent* Sender);
  void Timecolor1Click(vcl::TComponent* Sender);
  void Help1Click(vcl::TComponent* Sender);
  // The place the user drops the clock at is kept as a menu command keeps its change.
  void save_dropped_place();
  // A clock the new layout of monitors leaves out of reach comes back onto the nearest one.
  void keep_on_monitors();
  // The clock takes a new side without leaving the monitor it stands on.
  void resize_on_monitor(int side);

  vcl::TColor FTimeColor = 0;
  bool FShowTime = false;
  bool FShowSeconds = false;
  std::int32_t FCenter = 0;
  TIntQuad FHourHand;
  TIntQuad FMinuteHand;
  TIntQuad FSecondHand;
  TIntQuad FHourMark;
  std::int32_t FRefreshCount = 0;
  std::int32_t FLastSecond = 0;
  std::int32_t FLastMinute = 0;
  std::int32_t FLastHour = 0;

 private:
  // Where the window stood when the left button went down: a press that moves nothing is no drop.
  vcl::TPoint press_place_;

  // Creates the components and sets the stored properties, as the form was designed.
  void load_form_resource();
};

extern TForm1* Form1;
