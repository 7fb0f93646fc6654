# cmake --install BUILD --prefix DIR: the game and its tools in DIR/bin, its content in
# DIR/share/verotile/assets (where the game looks first, seen from its executable), and the
# desktop entry with its icon where desktops find them.
include(GNUInstallDirs)
install(TARGETS verotile verotile-data verotile-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET verotile_assets)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/verotile/assets
    PATTERN icon EXCLUDE)
  install(FILES ${PROJECT_BINARY_DIR}/assets/icon/verotile.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/verotile.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
