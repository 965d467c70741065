# One target a folder. A folder's CMakeLists.txt calls one of the functions below, which takes the
# sources of that folder and names the target after it: src/platform/core is `platform_core`,
# src/forms/ui is `forms_ui`, tests/forms is `test_forms`.

# Adds every folder under `root` that has a CMakeLists.txt.
function(ravik_add_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# A precompiled header that many targets share. The targets that reuse it must be compiled with
# the same OPTIONS, or the compiler refuses the header.
function(ravik_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;USES;OPTIONS" ${ARGN})
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# The sources of the test programs call the product's code, which keeps the preset's optimisation;
# their own code gains little from the optimiser and costs the most to optimise.
set(RAVIK_TEST_OPTIONS "" CACHE STRING "Compiler options for the sources of the test programs")
separate_arguments(test_options UNIX_COMMAND "${RAVIK_TEST_OPTIONS}")

set(core_headers
    <algorithm> <chrono> <functional> <map> <memory> <optional> <set> <span> <variant> <vector>
    <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QMap> <QObject> <QRegularExpression> <QSet>
    <QStringList> <QVariant>)
set(widget_headers
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox>
    <QFormLayout> <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter>
    <QPlainTextEdit> <QPushButton> <QTableView> <QToolBar> <QToolButton> <QTreeView>)
# The product: src/.
ravik_precompiled(pch_core HEADERS ${core_headers} USES Qt6::Core)
ravik_precompiled(pch_widgets HEADERS ${core_headers} ${widget_headers} USES Qt6::Widgets)
# Fixtures, benches and drills, compiled like the product.
ravik_precompiled(pch_support_core HEADERS ${core_headers} <gmock/gmock.h> USES Qt6::Core)
ravik_precompiled(pch_support_widgets HEADERS ${core_headers} ${widget_headers} <gmock/gmock.h>
                  USES Qt6::Widgets)
# The test programs, compiled with RAVIK_TEST_OPTIONS. Those that start a company get its
# fixture's headers precompiled too: see ravik_precompile_test.
set(test_headers <gmock/gmock.h> [["support/testing.h"]])
set(company_headers ${test_headers} [["support/frame/company_test.h"]])
ravik_precompiled(pch_test_core HEADERS ${core_headers} ${test_headers} USES Qt6::Core
                  OPTIONS ${test_options})
ravik_precompiled(pch_test_widgets HEADERS ${core_headers} ${widget_headers} ${test_headers}
                  USES Qt6::Widgets OPTIONS ${test_options})
ravik_precompiled(pch_test_company_core HEADERS ${core_headers} ${company_headers}
                  USES Qt6::Core OPTIONS ${test_options})
ravik_precompiled(pch_test_company_widgets HEADERS ${core_headers} ${widget_headers}
                  ${company_headers} USES Qt6::Widgets OPTIONS ${test_options})
foreach(pch IN ITEMS pch_test_core pch_test_widgets pch_test_company_core
                     pch_test_company_widgets)
    target_include_directories(${pch} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
endforeach()

# Sets `result` to whether `target` is built on `wanted`, directly or through other targets.
function(ravik_depends_on target wanted result)
    set(seen ${target})
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo current)
        get_target_property(libraries ${current} LINK_LIBRARIES)
        foreach(library IN LISTS libraries)
            if(library STREQUAL wanted)
                set(${result} TRUE PARENT_SCOPE)
                return()
            endif()
            if(TARGET ${library} AND NOT library IN_LIST seen)
                list(APPEND seen ${library})
                list(APPEND todo ${library})
            endif()
        endforeach()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# Gives a test program its precompiled header once every target is known. The company's fixture
# comes precompiled only to the tests that are built on it, so that a test of a lower folder sees
# no header of a higher one.
function(ravik_precompile_test target widgets)
    ravik_depends_on(${target} support_frame company)
    set(pch pch_test)
    if(company)
        set(pch pch_test_company)
    endif()
    if(widgets)
        target_precompile_headers(${target} REUSE_FROM ${pch}_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM ${pch}_core)
    endif()
endfunction()

# The main() of the test programs, compiled once for all of them.
foreach(main IN ITEMS main main_widgets)
    add_library(test_${main} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/${main}.cpp)
    target_compile_options(test_${main} PRIVATE ${test_options})
endforeach()
target_link_libraries(test_main PRIVATE Qt6::Core)
target_precompile_headers(test_main REUSE_FROM pch_test_core)
target_link_libraries(test_main_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(test_main_widgets REUSE_FROM pch_test_widgets)

# Sets `name`, `sources` and `ARG_*` for the current folder, which lies under `root`.
macro(ravik_read_folder root)
    cmake_parse_arguments(ARG "WIDGETS;MOC" "" "USES;PRIVATE;PACKAGES;RESOURCES;RUNS" ${ARGN})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" name "${name}")
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
endmacro()

# Applies the options that all kinds of target share:
#   WIDGETS    the target shows windows
#   MOC        it declares signals (Q_OBJECT)
#   USES       targets that its headers need;  PRIVATE  targets that only its sources need
#   PACKAGES   system libraries, by their pkg-config names
#   RESOURCES  folders of resources/ to embed; resources/icons/a.svg becomes ":/icons/a.svg"
#   RUNS       programs that must be built before it is run
macro(ravik_configure target pch)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    set_target_properties(${target} PROPERTIES AUTOMOC ${ARG_MOC})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
    endif()
    if("${pch}" STREQUAL "")
        # A test program gets its own later, from ravik_precompile_test.
    elseif(ARG_WIDGETS)
        target_precompile_headers(${target} REUSE_FROM ${pch}_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM ${pch}_core)
    endif()
    foreach(package IN LISTS ARG_PACKAGES)
        pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        target_link_libraries(${target} PRIVATE PkgConfig::${package})
    endforeach()
    foreach(folder IN LISTS ARG_RESOURCES)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${folder}/*)
        qt_add_resources(${target} ${folder} PREFIX /
                         BASE ${PROJECT_SOURCE_DIR}/resources FILES ${files})
    endforeach()
    if(ARG_RUNS)
        add_dependencies(${target} ${ARG_RUNS})
    endif()
endmacro()

function(ravik_library)
    ravik_read_folder(src ${ARGN})
    if(name STREQUAL "install")  # CMake keeps that name for itself.
        set(name installation)
    endif()
    add_library(${name} STATIC ${sources})
    ravik_configure(${name} pch)
endfunction()

add_custom_target(programs)

function(ravik_program)
    ravik_read_folder(src ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME program)
    add_executable(${name} ${sources})
    ravik_configure(${name} pch)
    set_target_properties(${name} PROPERTIES
        OUTPUT_NAME ${program} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(programs ${name})
endfunction()

# Fixtures, fakes and simulators: tests/support/net is `support_net`.
function(ravik_test_library)
    ravik_read_folder(tests ${ARGN})
    add_library(${name} STATIC ${sources})
    ravik_configure(${name} pch_support)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PUBLIC gmock gtest)
endfunction()

function(ravik_test)
    ravik_read_folder(tests ${ARGN})
    add_executable(test_${name} ${sources})
    if(ARG_WIDGETS)
        target_link_libraries(test_${name} PRIVATE test_main_widgets Qt6::Test)
    else()
        target_link_libraries(test_${name} PRIVATE test_main)
    endif()
    ravik_configure(test_${name} "")
    # A deferred call reads its arguments when it runs: EVAL fixes them now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                   CALL ravik_precompile_test [[test_${name}]] [[${ARG_WIDGETS}]])")
    target_compile_options(test_${name} PRIVATE ${test_options})
    target_link_libraries(test_${name} PRIVATE support)
    set_target_properties(test_${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    include(GoogleTest)
    gtest_discover_tests(test_${name} TEST_PREFIX ${name}. NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A program that measures: bench/store is `bench_store`, built and run by scripts/bench.
function(ravik_bench)
    ravik_read_folder(bench ${ARGN})
    add_executable(bench_${name} ${sources})
    ravik_configure(bench_${name} pch_support)
    target_link_libraries(bench_${name} PRIVATE measure)
    set_target_properties(bench_${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
