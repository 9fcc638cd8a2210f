# The default installation's commands: <prefix>/bin/<name> is a relative symbolic link to a
# program of <prefix>/lib/varnel/, which finds its folder from its own executable
# (/proc/self/exe, the link resolved); the manual page beside them; and the Debian package.
set(VARNEL_COMMANDS varnel=Varnel ostrip=Ostrip tessack=Tessack)
if(TARGET Quillmar)
  list(APPEND VARNEL_COMMANDS quillmar=Quillmar/Quillmar)
endif()
foreach(command ${VARNEL_COMMANDS})
  string(REPLACE "=" ";" pair ${command})
  list(GET pair 0 name)
  list(GET pair 1 program)
  set(at "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${name}")
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"${at}\")
    message(STATUS \"Installing: ${at}\")
    file(CREATE_LINK \"../${VARNEL_INSTALL_PROGRAM_DIR}/${program}\" \"${at}\" SYMBOLIC)" COMPONENT varnel)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/doc/varnel.1 DESTINATION share/man/man1 COMPONENT varnel)

# cpack -G DEB: the default installation under /usr, depending on the Debian packages the
# programs load and on those whose files the program folder links (the font, Leaflet).
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "Varnel")
set(CPACK_PACKAGE_CONTACT "Varnel <varnel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Inspection of electronic deliverables of public-works jobs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The libraries the programs and plug-ins name (objdump -p … NEEDED), by their packages.
set(VARNEL_DEB_DEPENDS libc6 libgcc-s1 libstdc++6 libxml2 libxslt1.1 libsqlite3-0 zlib1g libminizip1)
if(VARNEL_BUILD_GUI)
  # Qt's platform plug-ins (offscreen and xcb are in libqt6gui6) and its Japanese texts.
  list(APPEND VARNEL_DEB_DEPENDS libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxcb1
                                 libqt6webenginecore6 libqt6webenginewidgets6 qt6-qpa-plugins qt6-translations-l10n
                                 fonts-ipafont-gothic libjs-leaflet)
endif()
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${VARNEL_DEB_DEPENDS}")
include(CPack)
