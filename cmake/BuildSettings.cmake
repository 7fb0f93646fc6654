# Values that differ between builds of the game (release, test, a fork), set at
# configure time with -D. They are compiled into one generated header.
set(VEROTILE_AD_INTERSTITIAL_ID "ca-app-pub-0000000000000000/1000000001" CACHE STRING "Production advert unit id for interstitial adverts")
set(VEROTILE_AD_VIDEO_ID "ca-app-pub-0000000000000000/1000000002" CACHE STRING "Production advert unit id for rewarded video adverts")
# The advertising network's public test units.
set(VEROTILE_AD_INTERSTITIAL_TEST_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Test advert unit id for interstitial adverts")
set(VEROTILE_AD_VIDEO_TEST_ID "ca-app-pub-3940256099942544/5224354917" CACHE STRING "Test advert unit id for rewarded video adverts")
# Devices that get test adverts whatever the unit (32 hexadecimal digits each, comma-separated),
# and the one targeting keyword of every advert request.
set(VEROTILE_AD_TEST_DEVICE_IDS "6F1C3A0B9E2D4C5A8B7E0F1D2C3B4A59,A3E07C61D5B24F98A0C1E2D3F4B5A697,0D9C8B7A6F5E4D3C2B1A09F8E7D6C5B4,5B2E9F1A7C3D4E6F8A0B1C2D3E4F5A6B,C0FFEE00BADC0DE0123456789ABCDEF0" CACHE STRING "Test devices of advert requests")
set(VEROTILE_AD_KEYWORD "puzzle" CACHE STRING "Targeting keyword of advert requests")

set(VEROTILE_STORE_DEVELOPER_PAGE "https://play.google.com/store/apps/developer?id=Verotile" CACHE STRING "Store page listing the maker's apps")
set(VEROTILE_STORE_GAME_PAGE "https://play.google.com/store/apps/details?id=com.verotile.puzzle" CACHE STRING "Store page of the game")
set(VEROTILE_SHARE_DESCRIPTION "Slide the rows and columns of a scrambled picture back into place." CACHE STRING "One-sentence description in the share text")

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(verotile_build_settings INTERFACE)
target_include_directories(verotile_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
