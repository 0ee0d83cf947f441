# Turns the operator's manual into one HTML page for the add-on's Doc/ folder:
#
#   cmake -DMARKDOWN=markdown_py -DINPUT=docs/manual.md -DTEMPLATE=docs/manual.html.in
#         -DVERSION=0.9.0 -DOUTPUT=Doc/StationArms.html -P manual_html.cmake
#
# MARKDOWN is Python-Markdown's command (Debian's python3-markdown, or
# `pip install markdown`), which writes the page's body; the template gives it
# its head.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(
  COMMAND ${MARKDOWN} --extension=tables --extension=toc --encoding=utf-8 --output_format=html
          --file=${OUTPUT}.body ${INPUT}
  RESULT_VARIABLE status
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MARKDOWN} could not convert ${INPUT}: ${errors}")
endif()
file(READ ${OUTPUT}.body MANUAL_BODY)
file(REMOVE ${OUTPUT}.body)
set(ARM_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
