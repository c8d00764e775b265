# Debian packages through cpack: `scripts/package.sh` builds the three of them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvala)
set(CPACK_PACKAGE_VENDOR "Korvala developers")
set(CPACK_PACKAGE_CONTACT "Korvala developers <developers@korvala.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL coursewright strikewise data)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORVALA_HOMEPAGE})

set(CPACK_DEBIAN_COURSEWRIGHT_PACKAGE_NAME korvala-coursewright)
set(CPACK_DEBIAN_COURSEWRIGHT_PACKAGE_SECTION education)
# The programs draw with DejaVu Sans and need a Qt platform plugin to open a window.
set(CPACK_DEBIAN_COURSEWRIGHT_PACKAGE_DEPENDS "korvala-data (= ${PROJECT_VERSION}), qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_COMPONENT_COURSEWRIGHT_DESCRIPTION "Course editor of the Korvala typing tutor
Coursewright opens the tutor's installation folder and shows every course as a
tree of lessons, exercises and drills. It edits settings and drill texts,
checks that drills use only the keys taught so far, builds review databases,
exports lesson plans and AICC sets, and previews drills, games and typing tests
in the tutor's own drill engine. coursewright-cli checks and converts the
tutor's files from a shell.")

set(CPACK_DEBIAN_STRIKEWISE_PACKAGE_NAME korvala-strikewise)
set(CPACK_DEBIAN_STRIKEWISE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_STRIKEWISE_PACKAGE_DEPENDS "korvala-data (= ${PROJECT_VERSION}), qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_COMPONENT_STRIKEWISE_DESCRIPTION "All-day typing monitor of the Korvala typing tutor
Strikewise (the program tallyhawk) counts the key presses and clicks of the
desktop and turns a working day into typing speed, errors, difficult keys,
difficult words and letter-pair timings per user. A speed widget and a tray
icon show the day; it reminds the user to take breaks and recommends training.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME korvala-data)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION education)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DATA_DESCRIPTION "Sample installation of the Korvala typing tutor
Courses, keyboard layouts, language texts, sounds and pictures that the
Korvala programs copy for each user on their first start.")

include(CPack)
