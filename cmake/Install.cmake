# SPDX-License-Identifier: MIT
# Install rules, desktop integration and the Debian package.
#
# Everything a lab machine needs is in the install component "vendax": the window,
# the command-line runner, the desktop entry, the icon, the file types and their icons,
# the AppStream metadata, the man pages, the copyright file and the package's
# changelog. The package is built from that component alone, so a static helper
# library, a test or a benchmark that someone gives an install() rule later cannot slip
# into the .deb.

include(GNUInstallDirs)

set(VENDAX_COMPONENT vendax)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

# Both programs link their Qt-free and Qt-Core layers statically; only the Qt
# shared libraries are needed at run time, and those come from Debian's library
# directories. Qt's project setup would give the installed programs a RUNPATH with
# $ORIGIN, which a program in /usr/bin has no use for.
set_target_properties(vendax vendax-cli PROPERTIES INSTALL_RPATH "")
install(TARGETS vendax vendax-cli
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${VENDAX_COMPONENT})
# The drawing library (Graphviz, Qt Gui, Qt Svg) that vendax-cli loads for diagram and
# export only; the program finds it relative to its own folder, so the path here and the
# one src/analysis compiles in must agree.
set_target_properties(vendax-diagram PROPERTIES INSTALL_RPATH "")
install(TARGETS vendax-diagram
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vendax
    COMPONENT ${VENDAX_COMPONENT})
# A stripped install (the package) also drops the compilers' notes in .comment and
# .note, as Debian's own dh_strip does; plain strip keeps them.
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(_program vendax vendax-cli)
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                    --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${_program}\")
            endforeach()
        endif()" COMPONENT ${VENDAX_COMPONENT})
endif()

# The example programs, each with the cases it passes; the file dialogs show them as
# "Príklady".
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/vendax/examples
    COMPONENT ${VENDAX_COMPONENT}
    FILES_MATCHING PATTERN "*.tur" PATTERN "*.tsk" PATTERN "*.tst")

install(FILES ${_packaging}/vendax.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT ${VENDAX_COMPONENT})

# The SVG scales to every size a desktop asks for; the hicolor theme looks it up
# under the name the desktop entry gives (Icon=vendax).
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vendax.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    COMPONENT ${VENDAX_COMPONENT})

# File types: the shared-mime-info package that gives *.tur, *.bnd, *.tst and *.tsk
# their names, and an icon for each under the name the type gives it (the type with "/"
# as "-"). With the desktop entry's MimeType= a file manager then opens programs and
# tapes with Vendax.
install(FILES ${_packaging}/vendax.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    COMPONENT ${VENDAX_COMPONENT})
install(FILES
        ${PROJECT_SOURCE_DIR}/resources/icons/text-x-vendax-program.svg
        ${PROJECT_SOURCE_DIR}/resources/icons/text-x-vendax-tape.svg
        ${PROJECT_SOURCE_DIR}/resources/icons/text-x-vendax-suite.svg
        ${PROJECT_SOURCE_DIR}/resources/icons/text-x-vendax-tests.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
    COMPONENT ${VENDAX_COMPONENT})

# What software centres show: name, summary, description, screenshot, licence, releases.
install(FILES ${_packaging}/example.vendax.vendax.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT ${VENDAX_COMPONENT})

# The guide that F1 shows (the program carries its own copy), for reading in a browser.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vendax/help
    COMPONENT ${VENDAX_COMPONENT}
    FILES_MATCHING PATTERN "*.html" PATTERN "*.png")

# The licence, where Debian looks for it (the machine-readable copyright format).
install(FILES ${_packaging}/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vendax
    COMPONENT ${VENDAX_COMPONENT})

# Debian keeps man pages and changelogs compressed with "gzip -9n" (-n: no name or
# time stamp in the header, so the package builds the same twice). Without gzip the
# plain file is installed; man and zless read both.
find_program(VENDAX_GZIP gzip)
set(_gzdir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(_gzipped)
function(vendax_install_gzipped File Destination)
    get_filename_component(_name ${File} NAME)
    if(VENDAX_GZIP)
        set(_gz ${_gzdir}/${_name}.gz)
        add_custom_command(OUTPUT ${_gz}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_gzdir}
            COMMAND ${VENDAX_GZIP} -9n -c ${File} > ${_gz}
            DEPENDS ${File}
            COMMENT "Compressing ${_name}"
            VERBATIM)
        set(_gzipped ${_gzipped} ${_gz} PARENT_SCOPE)
        install(FILES ${_gz} DESTINATION ${Destination} COMPONENT ${VENDAX_COMPONENT})
    else()
        install(FILES ${File} DESTINATION ${Destination} COMPONENT ${VENDAX_COMPONENT})
    endif()
endfunction()

vendax_install_gzipped(${_packaging}/vendax.1 ${CMAKE_INSTALL_MANDIR}/man1)
vendax_install_gzipped(${_packaging}/vendax-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)

# The package's changelog follows the project version, so it is written here rather
# than kept by hand. The date honours SOURCE_DATE_EPOCH for reproducible builds.
set(VENDAX_DEB_RELEASE 1)
string(TIMESTAMP _changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT ${_gzdir}/changelog.Debian CONTENT
"vendax (${PROJECT_VERSION}-${VENDAX_DEB_RELEASE}) bookworm; urgency=medium

  * Vendax ${PROJECT_VERSION}, packaged with CPack from the project's sources.

 -- Vendax maintainers <maintainers@vendax.example>  ${_changelog_date}
")
vendax_install_gzipped(${_gzdir}/changelog.Debian ${CMAKE_INSTALL_DATADIR}/doc/vendax)

if(_gzipped)
    add_custom_target(vendax_gzipped ALL DEPENDS ${_gzipped})
endif()

# A desktop reads the file types, the desktop entries' MimeType= lines and the icons from
# caches, not from the files themselves. An install straight into a prefix (sudo cmake
# --install build) brings the prefix's caches up to date; an install into a staging
# folder (DESTDIR, or CPack building the package) leaves them alone: on a system where
# the package is installed, dpkg's triggers of shared-mime-info, desktop-file-utils and
# hicolor-icon-theme do it.
install(CODE "set(_vendax_datadir [[${CMAKE_INSTALL_DATADIR}]])" COMPONENT ${VENDAX_COMPONENT})
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        set(_share "${_vendax_datadir}")
        if(NOT IS_ABSOLUTE "${_share}")
            set(_share "${CMAKE_INSTALL_PREFIX}/${_share}")
        endif()
        find_program(_update_mime update-mime-database)
        find_program(_update_desktop update-desktop-database)
        find_program(_update_icons gtk-update-icon-cache)
        if(_update_mime)
            message(STATUS "Updating the MIME database in ${_share}/mime")
            execute_process(COMMAND ${_update_mime} "${_share}/mime")
        endif()
        if(_update_desktop)
            execute_process(COMMAND ${_update_desktop} -q "${_share}/applications")
        endif()
        # Without a cache the theme's folders are read as they are; a cache that is
        # there and old would hide the new icons.
        if(_update_icons AND EXISTS "${_share}/icons/hicolor/icon-theme.cache")
            execute_process(COMMAND ${_update_icons} -q -t "${_share}/icons/hicolor")
        endif()
    endif()
]] COMPONENT ${VENDAX_COMPONENT})

# What a desktop and Debian see of the installed files: the desktop entry, the AppStream
# metadata, the file types with their icons and the copyright file, checked as laid out
# by an install. Skipped when desktop-file-utils, appstream or shared-mime-info is
# missing; `packaging/check.sh --deb build` also runs lintian on the package.
add_test(NAME test_packaging COMMAND bash ${_packaging}/check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(test_packaging PROPERTIES
    SKIP_RETURN_CODE 77
    ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND}")

# --- Debian package (cmake --build build --target package) -----------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vendax maintainers")
set(CPACK_PACKAGE_CONTACT "Vendax maintainers <maintainers@vendax.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turing machine workbench for teaching")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vendax)
set(CPACK_STRIP_FILES ON)

# Only the component above goes into the package: CPack installs this one
# project/component pair instead of everything that has an install() rule.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${VENDAX_COMPONENT};/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME vendax)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VENDAX_DEB_RELEASE})
# The extended text of the Debian "Description" field; its first line is the summary
# above. CPack indents the lines itself and writes an empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Vendax is a desktop workbench for teaching Turing machines. Students write a
machine's program as lines of five fields, put units on a tape of 255 cells
and run it automatically up to a step limit, one step at a time or on a
timer; every step is kept as a trace in the tape grid. Programs and tapes are
saved to files, a run can be exported to an HTML page, and a test suite runs a
machine over a whole file of inputs.

The package contains the window (vendax) and a command-line runner
(vendax-cli) that prints the same results without a display, for checking
students' machines in scripts. The user interface is in Slovak.

Slovensky: pracovisko na výučbu Turingových strojov – písanie, krokovanie
a testovanie programov Turingovho stroja.")

# dpkg-shlibdeps (from dpkg-dev) finds the Qt libraries the programs link to,
# Qt Multimedia included (its PulseAudio output, all QSoundEffect needs, is inside
# the library). What it cannot see are the plug-ins Qt loads at run time: the
# platform plug-in that opens a window on X11, and the SVG icon engine and image
# plug-in that draw every button picture. Debian 12 has no qt6-svg-plugins; those
# two come with libqt6svg6, named here for them even if nothing linked Qt Svg.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Slovak texts for the standard dialogs come from the translations package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n")
# The dialogs ask for Liberation Sans and fall back to DejaVu Sans without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
# Qt picks the Wayland platform plug-in on a Wayland session when it is installed;
# without it the window runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
