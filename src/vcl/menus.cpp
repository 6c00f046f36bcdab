#include "vcl/menus.h"

#include <cctype>
#include <set>

#include "vcl/application.h"
#include "vcl/platform/backend.h"

namespace vcl {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (!checked || !radio_item_ || parent_ == nullptr)
    return;
  for (TMenuItem* sibling : parent_->items_) {
    if (sibling != this && sibling->radio_item_ && sibling->group_index_ == group_index_) {
      sibling->checked_ = false;
    }
  }
}

void TMenuItem::Add(TMenuItem* item) {
  item->parent_ = this;
  items_.push_back(item);
}

void TMenuItem::Click() {
  if (OnClick)
    OnClick(this);
}

// Each caption of one menu level gets the first of its letters that no earlier caption of that
// level has taken, so every item can be reached from the keyboard.
void TMenuItem::assign_accelerators() {
  std::set<char> taken;
  for (TMenuItem* item : items_) {
    item->display_caption_ = item->caption_;
    if (item->IsLine())
      continue;
    for (std::size_t i = 0; i < item->caption_.size(); ++i) {
      const auto letter = static_cast<unsigned char>(item->caption_[i]);
      if (!std::isalnum(letter))
        continue;
      if (taken.insert(static_cast<char>(std::toupper(letter))).second) {
        item->display_caption_ = item->caption_.substr(0, i) + '&' + item->caption_.substr(i);
        break;
      }
    }
    item->assign_accelerators();
  }
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(Create<TMenuItem>()) {}

void TPopupMenu::Popup(int x, int y) {
  items_->assign_accelerators();
  TMenuItem* chosen = platform::track_popup_menu(*this, x, y);
  if (chosen != nullptr)
    run_handler([&] { chosen->Click(); });
}

}  // namespace vcl
