# cmake --install BUILD --prefix DIR: the game and its tools in DIR/bin, its content in
# DIR/share/verotile/assets (where the game looks first, seen from its executable), and the
# desktop entry with its icon where desktops find them.
# The binaries are installed stripped; their debug information goes on request only, as a
# distribution's debug package would: cmake --install BUILD --prefix DIR --component debug
# puts it in DIR/bin/.debug, where debuggers look for it by the binaries' debug link.
include(GNUInstallDirs)
set(verotile_installed_programs verotile verotile-data verotile-solve)
install(TARGETS ${verotile_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(debug_dir ${PROJECT_BINARY_DIR}/debug)
foreach(program IN LISTS verotile_installed_programs)
  install(CODE "
    set(installed \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    file(MAKE_DIRECTORY \"${debug_dir}\")
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug \"$<TARGET_FILE:${program}>\"
                            \"${debug_dir}/${program}.debug\" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-debug --strip-unneeded
                            \"--add-gnu-debuglink=${debug_dir}/${program}.debug\" \"\${installed}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES ${debug_dir}/${program}.debug DESTINATION ${CMAKE_INSTALL_BINDIR}/.debug
    COMPONENT debug EXCLUDE_FROM_ALL)
endforeach()
if(TARGET verotile_assets)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/verotile/assets
    PATTERN icon EXCLUDE)
  install(FILES ${PROJECT_BINARY_DIR}/assets/icon/verotile.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/verotile.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
