#pragma once

#include <string>
#include <vector>

#include "vcl/component.h"
#include "vcl/forms.h"

namespace vcl {

// A menu item never changes its own check mark when chosen: its OnClick handler does that.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool IsLine() const { return caption_ == "-"; }

  bool Checked() const { return checked_; }
  // Checking a radio item clears the other radio items of its group under the same parent.
  void SetChecked(bool checked);
  bool RadioItem() const { return radio_item_; }
  void SetRadioItem(bool radio_item) { radio_item_ = radio_item; }
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int group_index) { group_index_ = group_index; }

  void Add(TMenuItem* item);
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  TMenuItem* Parent() const { return parent_; }

  // The caption with an accelerator letter marked by '&', as the menu shows it when it opens.
  const std::string& display_caption() const { return display_caption_; }

  void Click();
  TNotifyEvent OnClick;

 private:
  friend class TPopupMenu;
  void assign_accelerators();

  std::string caption_;
  std::string display_caption_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  bool checked_ = false;
  bool radio_item_ = false;
  int group_index_ = 0;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);

  TMenuItem& Items() { return *items_; }
  // Opens the menu at a screen point; the chosen item's OnClick runs once the menu has closed.
  void Popup(int x, int y);

 private:
  TMenuItem* items_;
};

}  // namespace vcl
