# Writes the site's service worker: the list of every file in the site
# (SITE) and a cache name from their contents, into the template (TEMPLATE).
# Run at every build, after everything that puts a file into the site; the
# worker is rewritten only when it changes, so an unchanged site keeps its
# cache.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files service_worker.js)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
set(digests "")
set(quoted "")
foreach(file ${files})
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING "${site_digest}" 0 16 short_digest)
set(CACHE_NAME "tessaloom-${short_digest}")
list(JOIN quoted ", " SITE_FILES)
configure_file("${TEMPLATE}" "${SITE}/service_worker.js" @ONLY)
