# The windows, drawing, timers and sound of the desktop program, over Qt.
# Included from platform/CMakeLists.txt when QUAVERON_DESKTOP is on.
if(NOT TARGET Qt6::Widgets OR NOT TARGET Qt6::Multimedia)
  message(WARNING "QUAVERON_DESKTOP is on but Qt 6 Widgets/Multimedia were not found")
  return()
endif()
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

add_library(quaveron_desktop STATIC
  box.cpp
  control_table.cpp
  drive_list.cpp
  folder_list.cpp
  interface_timer.cpp
  message_box.cpp
  periodic_timer.cpp
  selection_colors.cpp
  surface.cpp
  toolkit.cpp
  volumes.cpp
  window.cpp
  window_proc.cpp
  window_table.cpp
  x11_support.cpp
)
target_include_directories(quaveron_desktop PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quaveron_desktop PUBLIC Qt6::Widgets Threads::Threads PRIVATE PkgConfig::XCB)

# Sound apart, so that tests can put a recorder in its place.
add_library(quaveron_sound STATIC sound_qt.cpp)
target_include_directories(quaveron_sound PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quaveron_sound PRIVATE Qt6::Multimedia)
