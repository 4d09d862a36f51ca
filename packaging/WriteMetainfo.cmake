# Writes the AppStream metainfo OUTPUT from TEMPLATE for the application
# MORV2744_APPLICATION_ID at PROJECT_VERSION. Software centres show a
# screenshot only from a web address: with SCREENSHOT_URL empty, the
# metainfo names none. Included from the build, or run with cmake -P.
set(MORV2744_SCREENSHOTS "")
if(SCREENSHOT_URL)
    string(CONCAT MORV2744_SCREENSHOTS
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>The window after a version query, a session and a send to a meter</caption>\n"
        "      <image>${SCREENSHOT_URL}</image>\n"
        "    </screenshot>\n"
        "  </screenshots>\n")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
