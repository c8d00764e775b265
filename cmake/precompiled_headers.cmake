# Precompiled headers. The Qt and GoogleTest headers are most of what every
# source file compiles, so they are compiled once per kind of target and
# reused: a small object library owns each precompiled header, and
# korvala_use_pch() points a target at one of them (REUSE_FROM). REUSE_FROM
# adds a build order only, no link: the link lists (and with them the layer
# check) stay what the folders' CMakeLists say.
#
# One header per kind, so that a QtCore-only library still sees no QtGui or
# QtWidgets declaration: a widget used there fails to compile as before.
# Everything the compiler checks when it loads a precompiled header (-fPIC,
# the language level, optimisation and sanitizer flags, the macros the
# headers test) is the same for the owner and its users; -Winvalid-pch,
# which CMake adds, says so when it is not.
#
# -DKORVALA_PCH=OFF builds without them, to find a source that compiles only
# because a precompiled header brought in what it forgot to include.
option(KORVALA_PCH "Precompile the Qt and GoogleTest headers" ON)

set(_korvala_pch_core
  <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QMap> <QObject> <QRegularExpression> <QSet> <QString> <QStringList>
  <QVariant>)
set(_korvala_pch_gui ${_korvala_pch_core}
  <QColor> <QFont> <QFontMetrics> <QImage> <QPainter> <QPainterPath> <QPixmap>)
set(_korvala_pch_widgets ${_korvala_pch_gui}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
  <QLineEdit> <QPushButton> <QVBoxLayout> <QWidget>)
# Tests link QtWidgets through their support library. QtTest stays out: its
# header tests a macro whose value differs from one test folder to the next,
# which would make the compiler refuse the precompiled header.
set(_korvala_pch_test ${_korvala_pch_widgets} <gtest/gtest.h>)

# korvala_pch_owner(kind libs...): the object library that owns the
# precompiled header of one kind, compiled with the flags of its users.
function(korvala_pch_owner kind)
  if(NOT KORVALA_PCH)
    return()
  endif()
  set(_stub ${PROJECT_BINARY_DIR}/pch/korvala_pch_${kind}.cpp)
  if(NOT EXISTS ${_stub})
    file(WRITE ${_stub} "// Only here so that the precompiled header has a target to belong to.\n")
  endif()
  add_library(korvala_pch_${kind} OBJECT ${_stub})
  set_target_properties(korvala_pch_${kind} PROPERTIES AUTOMOC OFF)
  target_link_libraries(korvala_pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(korvala_pch_${kind} PRIVATE ${_korvala_pch_${kind}})
endfunction()

# korvala_use_pch(target kind): compile the target's sources with the
# precompiled header of that kind (core, gui, widgets or test).
function(korvala_use_pch target kind)
  if(KORVALA_PCH)
    target_precompile_headers(${target} REUSE_FROM korvala_pch_${kind})
  endif()
endfunction()

# The kind for a list of libraries: the largest Qt module named in it.
function(korvala_pch_kind out)
  set(_kind core)
  if("Qt6::Gui" IN_LIST ARGN OR "Qt6::PrintSupport" IN_LIST ARGN)
    set(_kind gui)
  endif()
  if("Qt6::Widgets" IN_LIST ARGN)
    set(_kind widgets)
  endif()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()

korvala_pch_owner(core Qt6::Core)
korvala_pch_owner(gui Qt6::Gui)
korvala_pch_owner(widgets Qt6::Widgets)
