# The desktop installation beside the program and its content: a desktop entry, the icon in
# every size (drawn by pebblix-icon), AppStream metainfo and the manual pages. The metainfo's
# screenshots are drawn by tools/screenshots.sh.

set(PEBBLIX_APP_ID org.pebblix.Pebblix)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_files ${icon_dir}/hicolor/scalable/apps/${PEBBLIX_APP_ID}.svg)
foreach(size IN LISTS icon_sizes)
    list(APPEND icon_files ${icon_dir}/hicolor/${size}x${size}/apps/${PEBBLIX_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND pebblix-icon ${icon_dir} ${PEBBLIX_APP_ID}
                   DEPENDS pebblix-icon
                   COMMENT "Drawing the game's icon")
add_custom_target(pebblix_icons ALL DEPENDS ${icon_files})

configure_file(${PROJECT_SOURCE_DIR}/desktop/${PEBBLIX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${PEBBLIX_APP_ID}.metainfo.xml @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/${PEBBLIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${PEBBLIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/pebblix.6 ${PROJECT_SOURCE_DIR}/desktop/pebblix-save.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
