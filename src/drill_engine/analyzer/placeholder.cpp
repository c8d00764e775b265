namespace placeholder_drill_engine_analyzer {}
