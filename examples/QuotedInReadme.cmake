# Fails unless the README quotes the quick start as it is, so that what it shows is what is compiled.
file(READ ${CMAKE_CURRENT_LIST_DIR}/quick_start.cpp example)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../README.md readme)
string(FIND "${readme}" "${example}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "README.md does not quote examples/quick_start.cpp as it is")
endif()
