target_sources(vendax_workbench PRIVATE FileFormats.h FileFormats.cpp HtmlExport.h HtmlExport.cpp)
