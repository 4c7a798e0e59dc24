# Gives a scenario an empty folder (no save file, no settings) before its run.
#   cmake -DDIR=<folder> [-DADS_INI=<settings file text>] -P fresh_dir.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(DEFINED ADS_INI)
  file(WRITE ${DIR}/config/podstorm/ads.ini "${ADS_INI}\n")
endif()
