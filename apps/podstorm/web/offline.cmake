# Writes the service worker with this build's version: a digest of the files it keeps.
#   cmake -DSOURCE=podstorm-sw.js.in -DOUTPUT=podstorm-sw.js -DDIR=<page folder> -P offline.cmake
set(digest "")
foreach(name podstorm.html podstorm.js podstorm.wasm podstorm.data podstorm.webmanifest icon-192.png icon-512.png)
  file(MD5 "${DIR}/${name}" one)
  string(APPEND digest "${one}")
endforeach()
string(MD5 PODSTORM_WEB_VERSION "${digest}")
string(SUBSTRING "${PODSTORM_WEB_VERSION}" 0 12 PODSTORM_WEB_VERSION)
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
