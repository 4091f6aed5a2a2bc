# Writes the web app's service worker (cmake -P): the template with this build's version (a hash
# of every file the page is made of) and the list of those files.
#   cmake -DTEMPLATE=... -DFOLDER=... -DFILES="a;b;c" -DOUTPUT=... -P WebServiceWorker.cmake
set(hashes "")
set(names "")
foreach(file IN LISTS FILES)
    file(SHA256 ${FOLDER}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PEBBLIX_WEB_VERSION)
list(JOIN names ", " PEBBLIX_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
