# What `cmake --install` puts where, and the Debian packages cpack builds from
# it. Three components, one per package:
#   coursewright  the editor and coursewright-cli, their desktop entry, icon and metadata
#   strikewise    the typing monitor (tallyhawk), likewise
#   data          the sample installation the programs copy for each user on first start
include(GNUInstallDirs)

set(KORVALA_HOMEPAGE "https://korvala.example/" CACHE STRING "The product's web site, named in the AppStream metadata")
set(KORVALA_SCREENSHOT_URL "https://korvala.example/screenshots" CACHE STRING
    "Where the published screenshots lie (the `screenshots` target takes them)")

install(TARGETS coursewright coursewright-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT coursewright)
install(TARGETS tallyhawk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT strikewise)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/install/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvala COMPONENT data)

# The icons are drawn by the same code that draws the windows' icons.
set(_icons ${CMAKE_BINARY_DIR}/icons)
set(_icon_files)
foreach(_id org.korvala.Coursewright org.korvala.Strikewise)
  list(APPEND _icon_files ${_icons}/${_id}.svg ${_icons}/${_id}-48.png ${_icons}/${_id}-256.png)
endforeach()
add_custom_command(OUTPUT ${_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:coursewright> --render-icons ${_icons}
  DEPENDS coursewright
  COMMENT "Drawing the programs' icons"
  VERBATIM)
add_custom_target(program_icon_files ALL DEPENDS ${_icon_files})

# Manual pages from each program's --help.
find_program(HELP2MAN help2man)
set(_man_pages)
if(HELP2MAN)
  set(_man ${CMAKE_BINARY_DIR}/man)
  foreach(_program coursewright coursewright-cli tallyhawk)
    if(_program STREQUAL "tallyhawk")
      set(_what "the Strikewise typing monitor")
    elseif(_program STREQUAL "coursewright")
      set(_what "the Korvala course editor")
    else()
      set(_what "check and convert the Korvala tutor's files from a shell")
    endif()
    add_custom_command(OUTPUT ${_man}/${_program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_man}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
              --name=${_what} --output=${_man}/${_program}.1 $<TARGET_FILE:${_program}>
      COMMAND gzip -9nf ${_man}/${_program}.1
      DEPENDS ${_program}
      COMMENT "Writing the manual page of ${_program}"
      VERBATIM)
    list(APPEND _man_pages ${_man}/${_program}.1.gz)
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${_man_pages})
  install(FILES ${_man}/coursewright.1.gz ${_man}/coursewright-cli.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT coursewright)
  install(FILES ${_man}/tallyhawk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT strikewise)
else()
  message(WARNING "help2man not found: no manual pages (scripts/setup.sh installs it)")
endif()

# The Debian changelog each package carries, compressed as Debian wants it.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

foreach(_component coursewright strikewise data)
  if(_component STREQUAL "strikewise")
    set(_id org.korvala.Strikewise)
  else()
    set(_id org.korvala.Coursewright)
  endif()
  if(NOT _component STREQUAL "data")
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/${_id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${_component})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${_id}.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/packaging/${_id}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${_id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${_component})
    install(FILES ${_icons}/${_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            COMPONENT ${_component})
    foreach(_size 48 256)
      install(FILES ${_icons}/${_id}-${_size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
              RENAME ${_id}.png COMPONENT ${_component})
    endforeach()
  endif()
  set(_package korvala-${_component})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${_component})
endforeach()

# Screenshots for the metadata, taken by the harness on a copy of the sample
# (not part of `all`: scripts/package.sh makes them for publishing).
set(_shots ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_shots}/install
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/install ${_shots}/install
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KORVALA_ROOT=${_shots}/install
          $<TARGET_FILE:coursewright> --select english.cnt:1.2.2 --screenshot ${_shots}/coursewright-editor.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen KORVALA_ROOT=${_shots}/install
          $<TARGET_FILE:coursewright> --course english --drill 1.2.2 --shot ${_shots}/coursewright-drill.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:tallyhawk> --root ${_shots}/install --user Pat --window-shot settings ${_shots}/strikewise-settings.png
  DEPENDS coursewright tallyhawk
  COMMENT "Taking the screenshots for the AppStream metadata")

include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
