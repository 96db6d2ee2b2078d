# The desktop icon set: the app's logo (art/Common/logo.svg) drawn at the hicolor theme's sizes
# into the build tree, installed under share/icons/hicolor/<size>/apps/ with the app's id as name.

set(VK_APP_ID org.vkbusiness.VKBusinessKorean)
set(VK_ICON_SIZES 16 24 32 48 64 128 256 512)
set(VK_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)

set(vk_icon_outputs "")
foreach(size ${VK_ICON_SIZES})
  set(png ${VK_ICON_DIR}/${size}x${size}/apps/${VK_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VK_ICON_DIR}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -f png -o ${png} ${VK_ART_DIR}/Common/logo.svg
    DEPENDS ${VK_ART_DIR}/Common/logo.svg
    COMMENT "Icon ${size} x ${size}"
    VERBATIM)
  list(APPEND vk_icon_outputs ${png})
endforeach()
add_custom_target(icons ALL DEPENDS ${vk_icon_outputs})
