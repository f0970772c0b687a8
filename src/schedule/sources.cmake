target_sources(puckbook_core PRIVATE
  src/schedule/Schedule.cpp
  src/schedule/ScheduleList.cpp
  src/schedule/ScheduleChoices.cpp
  src/schedule/ScheduleEdit.cpp
  src/schedule/ScheduleBoxNames.cpp
  src/schedule/CalendarMonth.cpp
  src/schedule/SchedulePage.cpp
  src/schedule/SchedulePrintouts.cpp
)
target_sources(puckbook_ui PRIVATE
  src/schedule/FrmSchedule.cpp
  src/schedule/FrmScheduleControls.cpp
  src/schedule/SchedulePrint.cpp
  src/schedule/FrmCal.cpp
  src/schedule/Email2.cpp
)
