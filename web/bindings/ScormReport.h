// What the page tells a SCORM 1.2 learning platform of the lesson, when it finds one: the values
// of the platform's data model that the journal gained since the page last asked
// (exercise/TLessonScorm.h makes them), for the page to forward one by one to the platform's API.
#pragma once

extern "C" {
// {values: [[element, value], ...], commit}, as seam.d.ts describes it (TScormUpdate).
// `moment`: 0 after a click, 1 on "Закрыть", 2 when the page goes away; `midnight`: the start of
// the day by the page's clock (performance.now()), so that each check carries its time of day;
// `interactions`: how many the platform held when the page began, read by the first call.
const char* TrainerScorm(int moment, double midnight, int interactions);
}
