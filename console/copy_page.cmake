# Copies the page's folder FROM to TO, if the page is there.
if(EXISTS ${FROM})
  file(COPY ${FROM}/ DESTINATION ${TO})
endif()
