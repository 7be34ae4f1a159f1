# The reader of the open dialog's answer is plain C++: every platform builds it,
# so its tests also run natively.
add_library(trelvane_open_dialog_answer STATIC ${CMAKE_CURRENT_LIST_DIR}/open_dialog_answer.cpp)
target_include_directories(trelvane_open_dialog_answer PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(trelvane_open_dialog_answer PRIVATE trelvane_code_page_tables trelvane_warnings)
