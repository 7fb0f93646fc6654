# Values that differ between builds of the game (release, test, a fork), set at
# configure time with -D. They are compiled into one generated header.
set(VEROTILE_AD_INTERSTITIAL_ID "ca-app-pub-0000000000000000/1000000001" CACHE STRING "Production advert unit id for interstitial adverts")
set(VEROTILE_AD_VIDEO_ID "ca-app-pub-0000000000000000/1000000002" CACHE STRING "Production advert unit id for rewarded video adverts")
# The advertising network's public test units.
set(VEROTILE_AD_INTERSTITIAL_TEST_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Test advert unit id for interstitial adverts")
set(VEROTILE_AD_VIDEO_TEST_ID "ca-app-pub-3940256099942544/5224354917" CACHE STRING "Test advert unit id for rewarded video adverts")

set(VEROTILE_STORE_DEVELOPER_PAGE "https://play.google.com/store/apps/developer?id=Verotile" CACHE STRING "Store page listing the maker's apps")
set(VEROTILE_STORE_GAME_PAGE "https://play.google.com/store/apps/details?id=com.verotile.puzzle" CACHE STRING "Store page of the game")
set(VEROTILE_SHARE_DESCRIPTION "Slide the rows and columns of a scrambled picture back into place." CACHE STRING "One-sentence description in the share text")

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(verotile_build_settings INTERFACE)
target_include_directories(verotile_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
