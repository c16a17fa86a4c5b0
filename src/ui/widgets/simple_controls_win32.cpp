#include "ui/widgets/simple_controls_win32.h"

#include "ui/widgets/display_scale_win32.h"
#include "ui/widgets/platform_text_win32.h"

namespace kolvareno {

namespace {

ControlOptions WithStyle(ControlOptions options, DWORD style) {
  options.style |= style;
  return options;
}

}  // namespace

Win32CheckBox::Win32CheckBox(ControlOptions options)
    : Control(L"BUTTON", WithStyle(std::move(options), WS_TABSTOP | BS_AUTOCHECKBOX | BS_NOTIFY)) {}

bool Win32CheckBox::Checked() const {
  return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::SetChecked(bool checked) {
  if (Checked() == checked) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // The control reports only the user's clicks.
  if (onChange_) onChange_();
}

void Win32CheckBox::OnCommand(int notification) {
  if (notification == BN_CLICKED && onChange_) onChange_();
}

Win32Label::Win32Label(ControlOptions options)
    : Control(L"STATIC", WithStyle(std::move(options), SS_LEFTNOWORDWRAP)) {}

std::string Win32Label::Text() const { return GetWindowString(Handle()); }

void Win32Label::SetText(const std::string& text) {
  if (Text() != text) SetWindowString(Handle(), text);
}

Win32Button::Win32Button(ButtonOptions options)
    : Control(L"BUTTON", WithStyle(std::move(options.control),
                                  WS_TABSTOP | BS_NOTIFY | (options.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))),
      pictureId_(options.pictureId) {
  LoadPicture();
}

void Win32Button::LoadPicture() {
  if (pictureId_ == 0) return;
  const int size = DisplayScale{Dpi()}(16);
  UniqueHicon picture(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(pictureId_),
                                                    IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  if (!picture) return;  // the picture at the old size is better than none
  // With the common controls of version 6 the picture stands left of the
  // caption; a button without its picture still works. The old one goes
  // once the button has let go of it.
  SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture.Get()));
  picture_ = std::move(picture);
}

void Win32Button::OnDpiChanged() { LoadPicture(); }

Win32Button::~Win32Button() {
  // The button lets go of the picture before the picture goes.
  if (picture_) SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, 0);
}

void Win32Button::OnCommand(int notification) {
  if (notification == BN_CLICKED && onClick_) onClick_();
}

}  // namespace kolvareno
