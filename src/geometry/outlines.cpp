/*
 * Copies the four fixed design-space outlines into the form's fields.
 */
#include "geometry/outlines.h"

#include "app/unit1.h"

void TForm1::SetUpArrow() {
  FHourHand = kHourHandOutline;
  FMinuteHand = kMinuteHandOutline;
  FSecondHand = kSecondHandOutline;
  FHourMark = kHourMarkOutline;
}
