# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME quaveron)
# Holder and maintainer are the project's, set once in the top CMakeLists.txt.
set(CPACK_PACKAGE_VENDOR "${QUAVERON_AUTHORS}")
set(CPACK_PACKAGE_CONTACT "${QUAVERON_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Quaveron finds every MP3 file in a folder (and, on request, in every folder\nbelow it), reads its ID3v1 tag and writes a sorted catalogue as fixed-width\ntext or CSV. It comes as a small skinned desktop program and as the headless\ncommand quaveron-list, which also reads ID3v2 tags and, on request, the tags\nand audio properties (duration, bit rate, sample rate) of FLAC, Ogg Vorbis,\nOpus, Speex, MP4/M4A, WMA, WAV, AIFF, APE, WavPack and Musepack files, and\nwrites the whole collection as CSV or JSON Lines with the columns asked for.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUAVERON_DESKTOP)
  # The skin's text and the status lines are drawn with these fonts.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-vlgothic")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
