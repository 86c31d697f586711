<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>版本号: V 1.0.0</source>
        <translation>Version: V 1.0.0</translation>
    </message>
    <message>
        <source>关于ZORVEK QW7400</source>
        <translation>About ZORVEK QW7400</translation>
    </message>
    <message>
        <source>JR5000系列 上位机画面设置工具</source>
        <translation>JR5000 series screen configuration tool for the PC</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CAddrDlg</name>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CAddrPage</name>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>编码:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>字数:</source>
        <translation>Words:</translation>
    </message>
    <message>
        <source>端口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>站号:</source>
        <translation>Station:</translation>
    </message>
    <message>
        <source>连接的设备:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>地址类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>地址值:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>格式(范围):</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>协议 %1 未载入</source>
        <translation>Protocol %1 not loaded</translation>
    </message>
    <message>
        <source>面板型号未载入</source>
        <translation>Panel model not loaded</translation>
    </message>
</context>
<context>
    <name>CAlarmItemDlg</name>
    <message>
        <source>事件与报警设置</source>
        <translation>Event and Alarm Settings</translation>
    </message>
    <message>
        <source>地址类型:</source>
        <translation>Address type:</translation>
    </message>
    <message>
        <source>位地址</source>
        <translation>Bit address</translation>
    </message>
    <message>
        <source>字地址</source>
        <translation>Word address</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>位状态触发条件</source>
        <translation>Bit Trigger</translation>
    </message>
    <message>
        <source>置1时触发(ON触发)</source>
        <translation>Trigger when set to 1 (ON trigger)</translation>
    </message>
    <message>
        <source>置0时触发(OFF触发)</source>
        <translation>Trigger when set to 0 (OFF trigger)</translation>
    </message>
    <message>
        <source>字状态触发条件</source>
        <translation>Word Trigger</translation>
    </message>
    <message>
        <source>当地址值</source>
        <translation>When the value is</translation>
    </message>
    <message>
        <source>取值范围</source>
        <translation>Value range</translation>
    </message>
    <message>
        <source>下限:</source>
        <translation>Lower limit:</translation>
    </message>
    <message>
        <source>上限:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>触发蜂鸣器</source>
        <translation>Sound the buzzer</translation>
    </message>
    <message>
        <source>秒(0~10)</source>
        <translation>seconds (0~10)</translation>
    </message>
    <message>
        <source>文字内容</source>
        <translation>Message Text</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CAlarmListDlg</name>
    <message>
        <source>报警列表</source>
        <translation>Alarm List</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>字号:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>字体:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ALM画面:</source>
        <translation>ALM screen:</translation>
    </message>
    <message>
        <source>自动弹出报警窗口</source>
        <translation>Pop up the alarm window</translation>
    </message>
    <message>
        <source>记录历史报警</source>
        <translation>Record the alarm history</translation>
    </message>
    <message>
        <source>掉电保存历史报警</source>
        <translation>Keep the alarm history over power loss</translation>
    </message>
    <message>
        <source>保存区域 RW:</source>
        <translation>Save area RW:</translation>
    </message>
    <message>
        <source>保存历史报警个数：</source>
        <translation>History entries kept:</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>CAsciiGEPage</name>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>字符数:</source>
        <translation>Characters:</translation>
    </message>
</context>
<context>
    <name>CBarGEPage</name>
    <message>
        <source>向上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>方向:</source>
        <translation>Direction:</translation>
    </message>
</context>
<context>
    <name>CBitSetPage</name>
    <message>
        <source>位设定</source>
        <translation>Bit Set</translation>
    </message>
    <message>
        <source>设定为ON</source>
        <translation>Set ON</translation>
    </message>
    <message>
        <source>设定为OFF</source>
        <translation>Set OFF</translation>
    </message>
    <message>
        <source>取反</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>复位开关</source>
        <translation>Momentary</translation>
    </message>
    <message>
        <source>进入画面设为ON</source>
        <translation>ON on entering screen</translation>
    </message>
    <message>
        <source>离开画面设为ON</source>
        <translation>ON on leaving screen</translation>
    </message>
    <message>
        <source>进入画面设为OFF</source>
        <translation>OFF on entering screen</translation>
    </message>
    <message>
        <source>离开画面设为OFF</source>
        <translation>OFF on leaving screen</translation>
    </message>
    <message>
        <source>设定方式:</source>
        <translation>Mode:</translation>
    </message>
</context>
<context>
    <name>CComPortDlg</name>
    <message>
        <source>通讯串口选择</source>
        <translation>Communication Port</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通讯串口:</source>
        <translation>Serial port:</translation>
    </message>
</context>
<context>
    <name>CCommAdvancedDlg</name>
    <message>
        <source>通讯超时时间(mS)</source>
        <translation>Response time-out (ms)</translation>
    </message>
    <message>
        <source>协议超时参数1</source>
        <translation>Protocol time-out 1</translation>
    </message>
    <message>
        <source>协议超时参数2</source>
        <translation>Protocol time-out 2</translation>
    </message>
    <message>
        <source>字组包最大寄存器个数</source>
        <translation>Most words per packet</translation>
    </message>
    <message>
        <source>位组包最大寄存器个数</source>
        <translation>Most bits per packet</translation>
    </message>
    <message>
        <source>组包字寄存器间隔</source>
        <translation>Word packet gap</translation>
    </message>
    <message>
        <source>组包位寄存器间隔</source>
        <translation>Bit packet gap</translation>
    </message>
    <message>
        <source>通讯时间间隔(mS)</source>
        <translation>Communication interval (ms)</translation>
    </message>
    <message>
        <source>提示信息显示时间(S)</source>
        <translation>Message display time (s)</translation>
    </message>
    <message>
        <source>出现错误后重试次数</source>
        <translation>Retries after an error</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Cut off</translation>
    </message>
    <message>
        <source>通讯高级设置</source>
        <translation>Advanced Communication Settings</translation>
    </message>
    <message>
        <source>超过重试次数后</source>
        <translation>After the last retry</translation>
    </message>
    <message>
        <source>恢复默认设置</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>CCopyFrameDlg</name>
    <message>
        <source>复制画面</source>
        <translation>Copy Screen</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy screen</translation>
    </message>
    <message>
        <source>号画面到:</source>
        <translation>to screen:</translation>
    </message>
</context>
<context>
    <name>CDataTransferDlg</name>
    <message>
        <source>数据传输设定</source>
        <translation>Data Transfer Task</translation>
    </message>
    <message>
        <source>定时执行</source>
        <translation>Periodical</translation>
    </message>
    <message>
        <source>寄存器触发</source>
        <translation>Register trigger</translation>
    </message>
    <message>
        <source>触发方式：</source>
        <translation>Trigger:</translation>
    </message>
    <message>
        <source>触发类型：</source>
        <translation>Trigger condition:</translation>
    </message>
    <message>
        <source>执行次数：</source>
        <translation>Runs:</translation>
    </message>
    <message>
        <source>0表示一直循环运行</source>
        <translation>0: repeat without end</translation>
    </message>
    <message>
        <source>执行周期：</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>有效窗口：</source>
        <translation>Valid screen:</translation>
    </message>
    <message>
        <source>0表示所有窗口有效</source>
        <translation>0: every screen</translation>
    </message>
    <message>
        <source>数据传输</source>
        <translation>Data Transfer</translation>
    </message>
    <message>
        <source>位</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>字</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>数据类型:</source>
        <translation>Data type:</translation>
    </message>
    <message>
        <source>传输寄存器位(字)数：</source>
        <translation>Bits (words) to transfer:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDataTransferListDlg</name>
    <message>
        <source>数据传输设置</source>
        <translation>Data Transfer Settings</translation>
    </message>
    <message>
        <source>Periodical Trigger</source>
        <translation>Periodical Trigger</translation>
    </message>
    <message>
        <source>Register Trigger</source>
        <translation>Register Trigger</translation>
    </message>
</context>
<context>
    <name>CDynamicTextPage</name>
    <message>
        <source>位地址</source>
        <translation>Bit address</translation>
    </message>
    <message>
        <source>字地址</source>
        <translation>Word address</translation>
    </message>
    <message>
        <source>字体显示</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>使用点阵字库</source>
        <translation>Use dot-matrix font</translation>
    </message>
    <message>
        <source>反相显示</source>
        <translation>Reverse display</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>字号:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>对齐:</source>
        <translation>Align:</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>字体:</source>
        <translation>Face:</translation>
    </message>
    <message>
        <source>地址类型:</source>
        <translation>Address type:</translation>
    </message>
</context>
<context>
    <name>CEventListGEPage</name>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>显示序号</source>
        <translation>Show number</translation>
    </message>
    <message>
        <source>显示日期</source>
        <translation>Show date</translation>
    </message>
    <message>
        <source>日期分隔符</source>
        <translation>Date separator</translation>
    </message>
    <message>
        <source>显示4位年份</source>
        <translation>4-digit year</translation>
    </message>
    <message>
        <source>日月消零</source>
        <translation>No leading zeros</translation>
    </message>
    <message>
        <source>显示时间</source>
        <translation>Show time</translation>
    </message>
    <message>
        <source>显示历史报警</source>
        <translation>Show alarm history</translation>
    </message>
    <message>
        <source>使用走马灯</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>步长</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>像素</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
</context>
<context>
    <name>CFocusPage</name>
    <message>
        <source>焦点设定</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>焦点序号：</source>
        <translation>Focus order:</translation>
    </message>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度：</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>CFramePropertyDlg</name>
    <message>
        <source>画面属性</source>
        <translation>Screen Properties</translation>
    </message>
    <message>
        <source>号画面</source>
        <translation>(screen number)</translation>
    </message>
    <message>
        <source>画面描述:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>按向上键至画面:</source>
        <translation>UP key goes to screen:</translation>
    </message>
    <message>
        <source>(0表示禁用上键)</source>
        <translation>(0: UP key disabled)</translation>
    </message>
    <message>
        <source>按向下键至画面:</source>
        <translation>DOWN key goes to screen:</translation>
    </message>
    <message>
        <source>(0表示禁用下键)</source>
        <translation>(0: DOWN key disabled)</translation>
    </message>
</context>
<context>
    <name>CFunckeyGEPage</name>
    <message>
        <source>手型</source>
        <translation>Hand</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>反相显示</source>
        <translation>Reverse display</translation>
    </message>
    <message>
        <source>跳转画面</source>
        <translation>Go to screen</translation>
    </message>
    <message>
        <source>位设定</source>
        <translation>Bit set</translation>
    </message>
    <message>
        <source>字设定</source>
        <translation>Word set</translation>
    </message>
    <message>
        <source>不改变当前等级</source>
        <translation>Keep current level</translation>
    </message>
    <message>
        <source>功能键属性</source>
        <translation>Function Key Properties</translation>
    </message>
    <message>
        <source>键:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>显示大小:</source>
        <translation>Display size:</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Function Key</translation>
    </message>
    <message>
        <source>功能:</source>
        <translation>Function:</translation>
    </message>
    <message>
        <source>密码等级:</source>
        <translation>Password level:</translation>
    </message>
    <message>
        <source>%1（面板型号未载入）</source>
        <translation>%1 (panel model not loaded)</translation>
    </message>
</context>
<context>
    <name>CGlobalSettingDlg</name>
    <message>
        <source>自动变换显示画面，对应</source>
        <translation>Switch screens from the PLC, at </translation>
    </message>
    <message>
        <source>报告当前画面号，对应</source>
        <translation>Report the current screen, at </translation>
    </message>
    <message>
        <source>全局设定</source>
        <translation>Global Settings</translation>
    </message>
    <message>
        <source>JR参数设定</source>
        <translation>JR Parameters</translation>
    </message>
    <message>
        <source>公共画面:</source>
        <translation>Common screen:</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>1分钟</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>2分钟</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>3分钟</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>20分钟</source>
        <translation>20 minutes</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>45分钟</source>
        <translation>45 minutes</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>显示画面</source>
        <translation>Show screen</translation>
    </message>
    <message>
        <source>仅关闭背光</source>
        <translation>Only switch the backlight off</translation>
    </message>
    <message>
        <source>屏保恢复时需要口令</source>
        <translation>Ask the password after the saver</translation>
    </message>
    <message>
        <source>蜂鸣器静音</source>
        <translation>Mute the buzzer</translation>
    </message>
    <message>
        <source>双字交换(大端字节序)</source>
        <translation>Swap double words (big-endian)</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Flashing</translation>
    </message>
    <message>
        <source>初始画面:</source>
        <translation>Start screen:</translation>
    </message>
    <message>
        <source>密码画面:</source>
        <translation>Password screen:</translation>
    </message>
    <message>
        <source>屏幕保护:</source>
        <translation>Screen saver:</translation>
    </message>
    <message>
        <source>密码级:</source>
        <translation>Password level:</translation>
    </message>
    <message>
        <source>焦点显示：</source>
        <translation>Focus display:</translation>
    </message>
    <message>
        <source>全局控制</source>
        <translation>Global Control</translation>
    </message>
    <message>
        <source>PLC控制</source>
        <translation>PLC Control</translation>
    </message>
    <message>
        <source>(JR&lt;-PLC)控制蜂鸣器</source>
        <translation>(JR&lt;-PLC) buzzer control</translation>
    </message>
    <message>
        <source>控制地址</source>
        <translation>Control Address</translation>
    </message>
    <message>
        <source>密码设定(0~999999999)</source>
        <translation>Passwords (0~999999999)</translation>
    </message>
    <message>
        <source>%1级密码:</source>
        <translation>Level %1 password:</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取  消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CJumpFramePage</name>
    <message>
        <source>跳转画面</source>
        <translation>Go to Screen</translation>
    </message>
    <message>
        <source>跳转至画面:</source>
        <translation>Go to screen:</translation>
    </message>
    <message>
        <source>返回上一画面</source>
        <translation>Previous screen</translation>
    </message>
    <message>
        <source>密码画面</source>
        <translation>Password screen</translation>
    </message>
    <message>
        <source>报警列表画面</source>
        <translation>Alarm list screen</translation>
    </message>
</context>
<context>
    <name>CLangSetDlg</name>
    <message>
        <source>语言设置</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>语种全局设定</source>
        <translation>Project Languages</translation>
    </message>
    <message>
        <source>使用语种数:</source>
        <translation>Number of languages:</translation>
    </message>
    <message>
        <source>语种</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>默认字体</source>
        <translation>Default font</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>系统提示信息语种：</source>
        <translation>Language of the system prompts:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CLedGEPage</name>
    <message>
        <source>圆形</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>负逻辑</source>
        <translation>Negative logic</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>状态为0时闪烁</source>
        <translation>Flash when 0</translation>
    </message>
    <message>
        <source>状态为1时闪烁</source>
        <translation>Flash when 1</translation>
    </message>
    <message>
        <source>周期:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>形状:</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>指示灯属性</source>
        <translation>Lamp Properties</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>最近的文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>工程未加锁，另一个编辑器仍可打开它：%1</source>
        <translation>The project is not locked against a second editor: %1</translation>
    </message>
    <message>
        <source>%1
要把工程另存为其他文件吗？</source>
        <translation>%1
Save the project as another file?</translation>
    </message>
</context>
<context>
    <name>CMissionDlg</name>
    <message>
        <source>目标文件</source>
        <translation>Target File</translation>
    </message>
    <message>
        <source>设置通讯参数</source>
        <translation>Communication Parameters</translation>
    </message>
    <message>
        <source>7位</source>
        <translation>7 bits</translation>
    </message>
    <message>
        <source>8位</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>1位</source>
        <translation>1 bit</translation>
    </message>
    <message>
        <source>2位</source>
        <translation>2 bits</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>串  口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>数据位</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>校验位</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>选  项</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>任务方式</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>CNewFrameDlg</name>
    <message>
        <source>新建画面</source>
        <translation>New Screen</translation>
    </message>
    <message>
        <source>画面号:</source>
        <translation>Screen number:</translation>
    </message>
    <message>
        <source>画面描述:</source>
        <translation>Description:</translation>
    </message>
</context>
<context>
    <name>CNewProjectHmi</name>
    <message>
        <source>文本显示器型号</source>
        <translation>Text Display Model</translation>
    </message>
</context>
<context>
    <name>CNewProjectName</name>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>工程目录</source>
        <translation>Project folder</translation>
    </message>
    <message>
        <source>工程名称(%1)无效，请重新输入！</source>
        <translation>The project name (%1) is not valid. Please enter another name.</translation>
    </message>
</context>
<context>
    <name>CPictureGEPage</name>
    <message>
        <source>图片属性</source>
        <translation>Picture Properties</translation>
    </message>
    <message>
        <source>坐标</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>宽:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>CPortPlcDlg</name>
    <message>
        <source>从设备号</source>
        <translation>Station number</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>高级设定</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>设备厂商</source>
        <translation>Maker</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>数据位</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>校验位</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>停止位</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>兼容型号</source>
        <translation>Compatible Models</translation>
    </message>
    <message>
        <source>协议 %1 未载入</source>
        <translation>Protocol %1 not loaded</translation>
    </message>
</context>
<context>
    <name>CPositionPage</name>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>CRegisterGEPage</name>
    <message>
        <source>十进制有符号数</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>十进制无符号数</source>
        <translation>Unsigned</translation>
    </message>
    <message>
        <source>十六进制/BCD</source>
        <translation>Hex/BCD</translation>
    </message>
    <message>
        <source>单精度浮点</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>双精度浮点</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>前导零</source>
        <translation>Leading zeros</translation>
    </message>
    <message>
        <source>反相</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>允许输入</source>
        <translation>Allow input</translation>
    </message>
    <message>
        <source>不改变当前等级</source>
        <translation>Keep current level</translation>
    </message>
    <message>
        <source>输入上下限</source>
        <translation>Input limits</translation>
    </message>
    <message>
        <source>变量上下限</source>
        <translation>From registers</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>使用比例转换</source>
        <translation>Use scaling</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>显示类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>数据宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>整数位数:</source>
        <translation>Digits:</translation>
    </message>
    <message>
        <source>小数位数:</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>字体大小:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>对齐:</source>
        <translation>Align:</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>密码等级:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>下限:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>上限:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>下限对应:</source>
        <translation>Scaled min:</translation>
    </message>
    <message>
        <source>上限对应:</source>
        <translation>Scaled max:</translation>
    </message>
</context>
<context>
    <name>CScaleGraphPage</name>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>十进制有符号数</source>
        <translation>Signed</translation>
    </message>
    <message>
        <source>十进制无符号数</source>
        <translation>Unsigned</translation>
    </message>
    <message>
        <source>十六进制/BCD</source>
        <translation>Hex/BCD</translation>
    </message>
    <message>
        <source>单精度浮点</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>双精度浮点</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>数据类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>数据宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>零额度值:</source>
        <translation>Zero scale:</translation>
    </message>
    <message>
        <source>满额度值:</source>
        <translation>Full scale:</translation>
    </message>
</context>
<context>
    <name>CScreenNumberDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CSizePage</name>
    <message>
        <source>尺寸</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>宽:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>CStaticTextPage</name>
    <message>
        <source>静态文本属性</source>
        <translation>Static Text Properties</translation>
    </message>
    <message>
        <source>字体显示</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>反相显示</source>
        <translation>Reverse display</translation>
    </message>
    <message>
        <source>使用点阵字库</source>
        <translation>Use dot-matrix font</translation>
    </message>
    <message>
        <source>语言:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>字体:</source>
        <translation>Face:</translation>
    </message>
    <message>
        <source>文字串:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>字号:</source>
        <translation>Size:</translation>
    </message>
</context>
<context>
    <name>CTrendGEPage</name>
    <message>
        <source>点</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>采样频率:</source>
        <translation>Sample period:</translation>
    </message>
</context>
<context>
    <name>CWordSetPage</name>
    <message>
        <source>字设定</source>
        <translation>Word Set</translation>
    </message>
    <message>
        <source>设定常数</source>
        <translation>Set constant</translation>
    </message>
    <message>
        <source>加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>减</source>
        <translation>Subtract</translation>
    </message>
    <message>
        <source>递加</source>
        <translation>Increment</translation>
    </message>
    <message>
        <source>递减</source>
        <translation>Decrement</translation>
    </message>
    <message>
        <source>进入画面时设置</source>
        <translation>Set on entering screen</translation>
    </message>
    <message>
        <source>离开画面时设置</source>
        <translation>Set on leaving screen</translation>
    </message>
    <message>
        <source>加(到限循环)</source>
        <translation>Add (wrap at limit)</translation>
    </message>
    <message>
        <source>递加(到限循环)</source>
        <translation>Increment (wrap at limit)</translation>
    </message>
    <message>
        <source>迟滞时间:</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>执行速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>按下后立即执行递加/递减操作</source>
        <translation>Step immediately when pressed</translation>
    </message>
    <message>
        <source>设定方式:</source>
        <translation>Mode:</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>新建工程(&amp;N)   Ctrl+N</source>
        <translation>&amp;New Project   Ctrl+N</translation>
    </message>
    <message>
        <source>打开工程(&amp;O)...Ctrl+O</source>
        <translation>&amp;Open Project...Ctrl+O</translation>
    </message>
    <message>
        <source>关闭工程(&amp;E)   Ctrl+E</source>
        <translation>Clos&amp;e Project   Ctrl+E</translation>
    </message>
    <message>
        <source>保存工程(&amp;S)   Ctrl+S</source>
        <translation>&amp;Save Project   Ctrl+S</translation>
    </message>
    <message>
        <source>工程另存为(&amp;A)</source>
        <translation>Save Project &amp;As</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>删除(&amp;D)	Ctrl+D</source>
        <translation>&amp;Delete	Ctrl+D</translation>
    </message>
    <message>
        <source>全选(&amp;A)	Ctrl+A</source>
        <translation>Select &amp;All	Ctrl+A</translation>
    </message>
    <message>
        <source>全不选(&amp;E) ESC</source>
        <translation>Select Non&amp;e ESC</translation>
    </message>
    <message>
        <source>指示灯(&amp;L)</source>
        <translation>&amp;Lamp</translation>
    </message>
    <message>
        <source>功能键(&amp;F)</source>
        <translation>&amp;Function Key</translation>
    </message>
    <message>
        <source>静态文本(&amp;T)</source>
        <translation>Static &amp;Text</translation>
    </message>
    <message>
        <source>动态文本(&amp;D)</source>
        <translation>&amp;Dynamic Text</translation>
    </message>
    <message>
        <source>数值元件(&amp;R)</source>
        <translation>Nume&amp;ric Element</translation>
    </message>
    <message>
        <source>棒状图(&amp;B)</source>
        <translation>&amp;Bar Graph</translation>
    </message>
    <message>
        <source>趋势图(&amp;Q)</source>
        <translation>Tre&amp;nd Graph</translation>
    </message>
    <message>
        <source>图片(&amp;P)</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>ASCII字串(&amp;A)</source>
        <translation>&amp;ASCII String</translation>
    </message>
    <message>
        <source>报警显示元件(&amp;E)</source>
        <translation>Alarm Display &amp;Element</translation>
    </message>
    <message>
        <source>新建画面(&amp;N)</source>
        <translation>&amp;New Screen</translation>
    </message>
    <message>
        <source>复制画面(&amp;C)</source>
        <translation>&amp;Copy Screen</translation>
    </message>
    <message>
        <source>删除画面(&amp;D)</source>
        <translation>&amp;Delete Screen</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Move Left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Move Right</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>置前</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>置后</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>上对齐</source>
        <translation>Align Top</translation>
    </message>
    <message>
        <source>下对齐</source>
        <translation>Align Bottom</translation>
    </message>
    <message>
        <source>水平等间隔</source>
        <translation>Space Across</translation>
    </message>
    <message>
        <source>垂直等间隔</source>
        <translation>Space Down</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Center Horizontally</translation>
    </message>
    <message>
        <source>垂直居中</source>
        <translation>Center Vertically</translation>
    </message>
    <message>
        <source>水平和垂直均居中</source>
        <translation>Center Both Ways</translation>
    </message>
    <message>
        <source>元件标签(&amp;V)</source>
        <translation>&amp;View Element Labels</translation>
    </message>
    <message>
        <source>全局设置(&amp;S)</source>
        <translation>Global &amp;Settings</translation>
    </message>
    <message>
        <source>报警设置(&amp;E)</source>
        <translation>Alarm S&amp;ettings</translation>
    </message>
    <message>
        <source>语言设置(&amp;L)</source>
        <translation>&amp;Language Settings</translation>
    </message>
    <message>
        <source>数据传输设置(&amp;T)</source>
        <translation>Data &amp;Transfer Settings</translation>
    </message>
    <message>
        <source>通讯设置(&amp;C)</source>
        <translation>&amp;Communication Settings</translation>
    </message>
    <message>
        <source>交换串口(&amp;P)</source>
        <translation>Swap Serial &amp;Ports</translation>
    </message>
    <message>
        <source>离线模拟(&amp;S)</source>
        <translation>&amp;Simulate Offline</translation>
    </message>
    <message>
        <source>下载(&amp;D)</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>关于ZORVEK QW7400(&amp;A)...</source>
        <translation>&amp;About ZORVEK QW7400...</translation>
    </message>
    <message>
        <source>使用手册(&amp;M)</source>
        <translation>User &amp;Manual</translation>
    </message>
    <message>
        <source>修改(&amp;M)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>插入(&amp;I)</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>画面(&amp;R)</source>
        <translation>Sc&amp;reen</translation>
    </message>
    <message>
        <source>排列(&amp;A)</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>中间对齐</source>
        <comment>horizontal</comment>
        <translation>Align Centers</translation>
    </message>
    <message>
        <source>中间对齐</source>
        <comment>vertical</comment>
        <translation>Align Middles</translation>
    </message>
</context>
<context>
    <name>DspPrmCompiler</name>
    <message>
        <source>工程没有编译文件的路径</source>
        <translation>The project has no compile file path</translation>
    </message>
</context>
<context>
    <name>DynamicText</name>
    <message>
        <source>%s：有 %d 个不同的状态值，只编译最小的 %d 个</source>
        <translation>%s: %d distinct state values, only the lowest %d are compiled</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>不允许的操作</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>路径中的一项不是文件夹</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>符号链接的层数过多</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>打开的文件过多</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>系统中打开的文件过多</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>设备或资源忙</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>文件正在被执行</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>不能跨文件系统移动</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>无法打开文件“%s”：%s</source>
        <translation>Cannot open file &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>无法读取文件“%s”：%s</source>
        <translation>Cannot read file &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>无法写入文件“%s”：%s</source>
        <translation>Cannot write file &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>系统错误 %d</source>
        <translation>System error %d</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>文件在读完之前就结束了</source>
        <translation>the file ended before it was read whole</translation>
    </message>
    <message>
        <source>文件太短</source>
        <translation>the file is too short</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>文件所在的文件夹是只读的</source>
        <translation>the file&apos;s folder is read-only</translation>
    </message>
    <message>
        <source>这是另一用户在共享文件夹中的文件，不能替换它</source>
        <translation>it is another user&apos;s file in a shared folder, which may not be replaced</translation>
    </message>
</context>
<context>
    <name>GraphElementCompile</name>
    <message>
        <source>文本超过 %d 个字符，已截为 %d 个：%s</source>
        <translation>Text longer than %d characters, cut to %d: %s</translation>
    </message>
    <message>
        <source>%d 点阵字体中没有的字符留为空白：%s</source>
        <translation>Characters the %d-pixel dot font lacks are left blank: %s</translation>
    </message>
    <message>
        <source>字体“%s”在 %d 像素下画不出的字符留为空白：%s</source>
        <translation>Characters that cannot be drawn in &quot;%s&quot; at %d pixels are left blank: %s</translation>
    </message>
</context>
<context>
    <name>HardwareInfo</name>
    <message>
        <source>固件文件名不在 lib/hardware 之内，已忽略：%s</source>
        <translation>Firmware file name outside lib/hardware ignored: %s</translation>
    </message>
</context>
<context>
    <name>HardwareKeys</name>
    <message>
        <source>焦点</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>ItemListButtons</name>
    <message>
        <source>增  加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删  除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>修  改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>确  定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KQ820Doc</name>
    <message>
        <source>文件“%s”不是工程文件，或者已经损坏。</source>
        <translation>The file &apos;%s&apos; is not a project file, or it is damaged.</translation>
    </message>
    <message>
        <source>原因：%s</source>
        <translation>Cause: %s</translation>
    </message>
    <message>
        <source>无法保存工程：%s</source>
        <translation>Cannot store the project: %s</translation>
    </message>
    <message>
        <source>没有要保存的工程</source>
        <translation>There is no project to save</translation>
    </message>
</context>
<context>
    <name>Languages</name>
    <message>
        <source>阿拉伯语(沙特阿拉伯)</source>
        <translation>Arabic (Saudi Arabia)</translation>
    </message>
    <message>
        <source>保加利亚语(保加利亚)</source>
        <translation>Bulgarian (Bulgaria)</translation>
    </message>
    <message>
        <source>加泰罗尼亚语(加泰罗尼亚)</source>
        <translation>Catalan (Catalan)</translation>
    </message>
    <message>
        <source>中文(台湾)</source>
        <translation>Chinese (Taiwan)</translation>
    </message>
    <message>
        <source>捷克语(捷克)</source>
        <translation>Czech (Czech Republic)</translation>
    </message>
    <message>
        <source>丹麦语(丹麦)</source>
        <translation>Danish (Denmark)</translation>
    </message>
    <message>
        <source>德语(德国)</source>
        <translation>German (Germany)</translation>
    </message>
    <message>
        <source>希腊语(希腊)</source>
        <translation>Greek (Greece)</translation>
    </message>
    <message>
        <source>英语(美国)</source>
        <translation>English (United States)</translation>
    </message>
    <message>
        <source>芬兰语(芬兰)</source>
        <translation>Finnish (Finland)</translation>
    </message>
    <message>
        <source>法语(法国)</source>
        <translation>French (France)</translation>
    </message>
    <message>
        <source>希伯来语(以色列)</source>
        <translation>Hebrew (Israel)</translation>
    </message>
    <message>
        <source>匈牙利语(匈牙利)</source>
        <translation>Hungarian (Hungary)</translation>
    </message>
    <message>
        <source>意大利语(意大利)</source>
        <translation>Italian (Italy)</translation>
    </message>
    <message>
        <source>日语(日本)</source>
        <translation>Japanese (Japan)</translation>
    </message>
    <message>
        <source>朝鲜语(韩国)</source>
        <translation>Korean (Korea)</translation>
    </message>
    <message>
        <source>荷兰语(荷兰)</source>
        <translation>Dutch (Netherlands)</translation>
    </message>
    <message>
        <source>挪威语(博克马尔)(挪威)</source>
        <translation>Norwegian, Bokmål (Norway)</translation>
    </message>
    <message>
        <source>波兰语(波兰)</source>
        <translation>Polish (Poland)</translation>
    </message>
    <message>
        <source>葡萄牙语(巴西)</source>
        <translation>Portuguese (Brazil)</translation>
    </message>
    <message>
        <source>罗马尼亚语(罗马尼亚)</source>
        <translation>Romanian (Romania)</translation>
    </message>
    <message>
        <source>俄语(俄罗斯)</source>
        <translation>Russian (Russia)</translation>
    </message>
    <message>
        <source>克罗地亚语(克罗地亚)</source>
        <translation>Croatian (Croatia)</translation>
    </message>
    <message>
        <source>斯洛伐克语(斯洛伐克)</source>
        <translation>Slovak (Slovakia)</translation>
    </message>
    <message>
        <source>瑞典语(瑞典)</source>
        <translation>Swedish (Sweden)</translation>
    </message>
    <message>
        <source>泰语(泰国)</source>
        <translation>Thai (Thailand)</translation>
    </message>
    <message>
        <source>土耳其语(土耳其)</source>
        <translation>Turkish (Turkey)</translation>
    </message>
    <message>
        <source>印度尼西亚语(印度尼西亚)</source>
        <translation>Indonesian (Indonesia)</translation>
    </message>
    <message>
        <source>乌克兰语(乌克兰)</source>
        <translation>Ukrainian (Ukraine)</translation>
    </message>
    <message>
        <source>斯洛文尼亚语(斯洛文尼亚)</source>
        <translation>Slovenian (Slovenia)</translation>
    </message>
    <message>
        <source>爱沙尼亚语(爱沙尼亚)</source>
        <translation>Estonian (Estonia)</translation>
    </message>
    <message>
        <source>拉脱维亚语(拉脱维亚)</source>
        <translation>Latvian (Latvia)</translation>
    </message>
    <message>
        <source>立陶宛语(立陶宛)</source>
        <translation>Lithuanian (Lithuania)</translation>
    </message>
    <message>
        <source>越南语(越南)</source>
        <translation>Vietnamese (Vietnam)</translation>
    </message>
    <message>
        <source>中文(中华人民共和国)</source>
        <translation>Chinese (People&apos;s Republic of China)</translation>
    </message>
    <message>
        <source>英语(英国)</source>
        <translation>English (United Kingdom)</translation>
    </message>
    <message>
        <source>西班牙语(墨西哥)</source>
        <translation>Spanish (Mexico)</translation>
    </message>
    <message>
        <source>葡萄牙语(葡萄牙)</source>
        <translation>Portuguese (Portugal)</translation>
    </message>
    <message>
        <source>中文(香港特别行政区)</source>
        <translation>Chinese (Hong Kong S.A.R.)</translation>
    </message>
    <message>
        <source>西班牙语(西班牙)</source>
        <translation>Spanish (Spain)</translation>
    </message>
    <message>
        <source>中文(新加坡)</source>
        <translation>Chinese (Singapore)</translation>
    </message>
</context>
<context>
    <name>OpenLock</name>
    <message>
        <source>无法打开锁文件“%s”：%s</source>
        <translation>Cannot open the lock file &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>无法锁定“%s”：%s</source>
        <translation>Cannot lock &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>无法锁定“%s”：文件一直在变化</source>
        <translation>Cannot lock &apos;%s&apos;: it keeps changing</translation>
    </message>
</context>
<context>
    <name>OutputCheck</name>
    <message>
        <source>这就是文件“%s”，不能覆盖它</source>
        <translation>it is the file &apos;%s&apos; itself, which must not be overwritten</translation>
    </message>
    <message>
        <source>已有的文件是另一种文件，没有改动</source>
        <translation>a file of another kind is there; it was left as it is</translation>
    </message>
</context>
<context>
    <name>PLCConfig</name>
    <message>
        <source>寄存器类型 %s（%s）：子地址长度 %d 不在 0 到 %d 之间</source>
        <translation>Register type %s in %s: sub-address length %d is outside 0 to %d</translation>
    </message>
</context>
<context>
    <name>PLCLibrary</name>
    <message>
        <source>协议库文件夹不在 lib/plc 之内，已忽略：%s</source>
        <translation>Catalogue folder outside lib/plc ignored: %s</translation>
    </message>
</context>
<context>
    <name>Paths</name>
    <message>
        <source>文件夹“%s”不是本用户的私有文件夹，不予使用</source>
        <translation>The folder &apos;%s&apos; is not a private folder of this user; it is not used</translation>
    </message>
    <message>
        <source>无法创建文件夹“%s”：%s</source>
        <translation>Cannot create the folder &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>无法检查文件夹“%s”：%s</source>
        <translation>Cannot check the folder &apos;%s&apos;: %s</translation>
    </message>
    <message>
        <source>没有缓存文件夹：XDG_CACHE_HOME 和 HOME 都不是文件夹</source>
        <translation>No cache folder: neither XDG_CACHE_HOME nor HOME names a folder</translation>
    </message>
</context>
<context>
    <name>ProjectProcedures</name>
    <message>
        <source>%s：协议库中没有PLC协议 %d</source>
        <translation>%s: PLC protocol %d is not in the protocol catalogue</translation>
    </message>
    <message>
        <source>硬件库中没有面板型号 %d</source>
        <translation>Panel model %d is not in the hardware catalogue</translation>
    </message>
    <message>
        <source>无法创建文件夹“%s”</source>
        <translation>Cannot create the folder &apos;%s&apos;</translation>
    </message>
    <message>
        <source>只能编译当前打开的工程。</source>
        <translation>Only the open project can be compiled.</translation>
    </message>
    <message>
        <source>面板型号 %d 无法加载。</source>
        <translation>The panel model %d cannot be loaded.</translation>
    </message>
    <message>
        <source>%s 的通讯协议（编号 %d）无法加载：编译会把该口上的所有地址改为面板内部寄存器（LOCAL）。请在“通讯设置”中修改该口。</source>
        <translation>The protocol of %s (number %d) cannot be loaded: compiling would turn every address on that port into a panel register (LOCAL). Change the port in the Communication Settings.</translation>
    </message>
    <message>
        <source>工程没有编译，也没有任何改动：</source>
        <translation>The project was not compiled, and nothing in it was changed:</translation>
    </message>
    <message>
        <source>没有可编译的工程。</source>
        <translation>There is no project to compile.</translation>
    </message>
    <message>
        <source>%s：PLC协议 %d 的文件无法读取：%s</source>
        <translation>%s: the file of PLC protocol %d cannot be read: %s</translation>
    </message>
    <message>
        <source>面板型号 %d 的文件无法读取：%s</source>
        <translation>The file of panel model %d cannot be read: %s</translation>
    </message>
    <message>
        <source>无法载入工程的面板型号或某个端口的协议：</source>
        <translation>The panel model or a port&apos;s protocol of the project cannot be loaded:</translation>
    </message>
    <message>
        <source>通讯设置没有打开，工程没有任何改动：</source>
        <translation>The communication settings were not opened, and nothing in the project was changed:</translation>
    </message>
    <message>
        <source>工程有哪些端口、每个端口支持哪些通讯类型，都由面板型号决定。请先把该型号的文件放回硬件库（lib/hardware），再打开通讯设置。</source>
        <translation>The panel model decides which ports the project has and which line types each port offers. Put the model&apos;s file back into the hardware catalogue (lib/hardware), then open the communication settings again.</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>新建一个工程
新建工程</source>
        <translation>Create a new project
New Project</translation>
    </message>
    <message>
        <source>关于 Orvanto(&amp;A)...</source>
        <translation>&amp;About Orvanto...</translation>
    </message>
    <message>
        <source>文件格式非法，只能导入单色位图</source>
        <translation>Invalid file format: only monochrome bitmaps can be imported</translation>
    </message>
    <message>
        <source>掉电保存条目设置错误</source>
        <translation>The retentive entries are set wrongly</translation>
    </message>
    <message>
        <source>型号名称: %s</source>
        <translation>Model: %s</translation>
    </message>
    <message>
        <source>显示分辨率: %dx%d</source>
        <translation>Resolution: %dx%d</translation>
    </message>
    <message>
        <source>显示尺寸: %s英寸</source>
        <translation>Display size: %s inches</translation>
    </message>
    <message>
        <source>色彩: 单色</source>
        <translation>Colors: monochrome</translation>
    </message>
    <message>
        <source>色彩: %d色</source>
        <translation>Colors: %d</translation>
    </message>
    <message>
        <source>键盘: %d键</source>
        <translation>Keypad: %d keys</translation>
    </message>
    <message>
        <source>触控: 支持</source>
        <translation>Touch: supported</translation>
    </message>
    <message>
        <source>触控: 不支持</source>
        <translation>Touch: not supported</translation>
    </message>
    <message>
        <source>编码器: 支持</source>
        <translation>Encoder: supported</translation>
    </message>
    <message>
        <source>编码器: 不支持</source>
        <translation>Encoder: not supported</translation>
    </message>
    <message>
        <source>%s: 支持</source>
        <translation>%s: supported</translation>
    </message>
    <message>
        <source>%s: 不支持</source>
        <translation>%s: not supported</translation>
    </message>
    <message>
        <source>(未使用)</source>
        <translation>(unused)</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>工程目录(%s)已存在，是否覆盖？</source>
        <translation>The project folder (%s) already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>目录(%s)不存在，请重新选择！</source>
        <translation>The folder (%s) does not exist. Please choose another one!</translation>
    </message>
    <message>
        <source>无法创建目录(%s)！</source>
        <translation>Cannot create the folder (%s)!</translation>
    </message>
    <message>
        <source>请至少配置一种语言！</source>
        <translation>Please set up at least one language!</translation>
    </message>
    <message>
        <source>请选择语言！</source>
        <translation>Please choose a language!</translation>
    </message>
    <message>
        <source>请选择字体！</source>
        <translation>Please choose a font!</translation>
    </message>
    <message>
        <source>数值越界部分文本将丢失，是否继续？</source>
        <translation>The texts of out-of-range values will be lost. Continue?</translation>
    </message>
    <message>
        <source>所有非英文字符将丢失，是否继续？</source>
        <translation>All non-English characters will be lost. Continue?</translation>
    </message>
    <message>
        <source>设置值:</source>
        <translation>Set value:</translation>
    </message>
    <message>
        <source>加数:</source>
        <translation>Addend:</translation>
    </message>
    <message>
        <source>减数:</source>
        <translation>Subtrahend:</translation>
    </message>
    <message>
        <source>递加值:</source>
        <translation>Increment:</translation>
    </message>
    <message>
        <source>递减值:</source>
        <translation>Decrement:</translation>
    </message>
    <message>
        <source>上限:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>下限:</source>
        <translation>Lower limit:</translation>
    </message>
    <message>
        <source>报警内容</source>
        <translation>Alarm text</translation>
    </message>
    <message>
        <source>鼠标[x=%d  y=%d]</source>
        <translation>Mouse [x=%d  y=%d]</translation>
    </message>
    <message>
        <source>插入指示灯
指示灯</source>
        <translation>Insert a lamp
Lamp</translation>
    </message>
    <message>
        <source>插入功能键
功能键</source>
        <translation>Insert a function key
Function Key</translation>
    </message>
    <message>
        <source>插入静态文本
静态文本</source>
        <translation>Insert a static text
Static Text</translation>
    </message>
    <message>
        <source>插入棒状图
棒状图</source>
        <translation>Insert a bar graph
Bar Graph</translation>
    </message>
    <message>
        <source>插入趋势图
趋势图</source>
        <translation>Insert a trend graph
Trend Graph</translation>
    </message>
    <message>
        <source>设置工程的显示语言
语言设置</source>
        <translation>Set the project&apos;s display languages
Language Settings</translation>
    </message>
    <message>
        <source>选中的元件左移一个像素
左移</source>
        <translation>Move the selected elements one pixel left
Move Left</translation>
    </message>
    <message>
        <source>选中的元件右移一个像素
右移</source>
        <translation>Move the selected elements one pixel right
Move Right</translation>
    </message>
    <message>
        <source>设置文本显示器的全局参数
全局设置</source>
        <translation>Set the panel&apos;s global parameters
Global Settings</translation>
    </message>
    <message>
        <source>设置报警条目
报警设置</source>
        <translation>Set the alarm entries
Alarm Settings</translation>
    </message>
    <message>
        <source>编译工程并下载到文本显示器
下载</source>
        <translation>Compile the project and download it to the panel
Download</translation>
    </message>
    <message>
        <source>以新的文件名保存当前工程
工程另存为</source>
        <translation>Save the current project under a new name
Save Project As</translation>
    </message>
    <message>
        <source>保存当前工程
保存工程</source>
        <translation>Save the current project
Save Project</translation>
    </message>
    <message>
        <source>打开一个已有的工程
打开工程</source>
        <translation>Open an existing project
Open Project</translation>
    </message>
    <message>
        <source>设置各端口的通讯协议
通讯设置</source>
        <translation>Set the communication protocol of each port
Communication Settings</translation>
    </message>
    <message>
        <source>选择通讯串口
选择通讯口</source>
        <translation>Choose the serial port for communication
Choose Port</translation>
    </message>
    <message>
        <source>把选中的元件置于最前
置前</source>
        <translation>Bring the selected elements to the front
Bring to Front</translation>
    </message>
    <message>
        <source>把选中的元件置于最后
置后</source>
        <translation>Send the selected elements to the back
Send to Back</translation>
    </message>
    <message>
        <source>插入动态文本
动态文本</source>
        <translation>Insert a dynamic text
Dynamic Text</translation>
    </message>
    <message>
        <source>插入数值元件
数值元件</source>
        <translation>Insert a numeric element
Numeric Element</translation>
    </message>
    <message>
        <source>新建一个画面
新建画面</source>
        <translation>Create a new screen
New Screen</translation>
    </message>
    <message>
        <source>复制当前画面
复制画面</source>
        <translation>Copy the current screen
Copy Screen</translation>
    </message>
    <message>
        <source>删除当前画面
删除画面</source>
        <translation>Delete the current screen
Delete Screen</translation>
    </message>
    <message>
        <source>插入图片
图片</source>
        <translation>Insert a picture
Picture</translation>
    </message>
    <message>
        <source>删除选中的元件
删除</source>
        <translation>Delete the selected elements
Delete</translation>
    </message>
    <message>
        <source>以基准元件左对齐
左对齐</source>
        <translation>Align left with the reference element
Align Left</translation>
    </message>
    <message>
        <source>以基准元件水平中间对齐
中间对齐</source>
        <translation>Align centers horizontally with the reference element
Align Center</translation>
    </message>
    <message>
        <source>以基准元件右对齐
右对齐</source>
        <translation>Align right with the reference element
Align Right</translation>
    </message>
    <message>
        <source>以基准元件上对齐
上对齐</source>
        <translation>Align top with the reference element
Align Top</translation>
    </message>
    <message>
        <source>以基准元件垂直中间对齐
中间对齐</source>
        <translation>Align middles vertically with the reference element
Align Middle</translation>
    </message>
    <message>
        <source>以基准元件下对齐
下对齐</source>
        <translation>Align bottom with the reference element
Align Bottom</translation>
    </message>
    <message>
        <source>选中的元件水平等间隔
水平等间隔</source>
        <translation>Space the selected elements evenly across
Space Across</translation>
    </message>
    <message>
        <source>选中的元件垂直等间隔
垂直等间隔</source>
        <translation>Space the selected elements evenly down
Space Down</translation>
    </message>
    <message>
        <source>选中的元件在画面中水平居中
水平居中</source>
        <translation>Center the selected elements horizontally on the screen
Center Horizontally</translation>
    </message>
    <message>
        <source>选中的元件在画面中垂直居中
垂直居中</source>
        <translation>Center the selected elements vertically on the screen
Center Vertically</translation>
    </message>
    <message>
        <source>选中的元件在画面中水平和垂直均居中
水平和垂直均居中</source>
        <translation>Center the selected elements on the screen both ways
Center Both Ways</translation>
    </message>
    <message>
        <source>选中的元件上移一个像素
上移</source>
        <translation>Move the selected elements one pixel up
Move Up</translation>
    </message>
    <message>
        <source>关闭当前工程
关闭工程</source>
        <translation>Close the current project
Close Project</translation>
    </message>
    <message>
        <source>选中的元件下移一个像素
下移</source>
        <translation>Move the selected elements one pixel down
Move Down</translation>
    </message>
    <message>
        <source>编译并查看数据
编译并查看数据</source>
        <translation>Compile and view the data
Compile and View Data</translation>
    </message>
    <message>
        <source>上传画面数据至文本显示器
上传数据</source>
        <translation>Upload the screen data to the panel
Upload Data</translation>
    </message>
    <message>
        <source>在画面上显示或隐藏元件标签
元件标签</source>
        <translation>Show or hide the element labels on the screen
Element Labels</translation>
    </message>
    <message>
        <source>导入一个旧工程文档
导入旧工程</source>
        <translation>Import a project of the old format
Import Old Project</translation>
    </message>
    <message>
        <source>修改选中的报警条目
修改</source>
        <translation>Modify the selected alarm entry
Modify</translation>
    </message>
    <message>
        <source>删除选中的报警条目
删除</source>
        <translation>Delete the selected alarm entry
Delete</translation>
    </message>
    <message>
        <source>插入ASCII字串
ASCII字串</source>
        <translation>Insert an ASCII string
ASCII String</translation>
    </message>
    <message>
        <source>插入报警显示元件
报警显示元件</source>
        <translation>Insert an alarm display element
Alarm Display</translation>
    </message>
    <message>
        <source>取消全部选择
全不选</source>
        <translation>Clear the selection
Select None</translation>
    </message>
    <message>
        <source>离线模拟文本显示器
离线模拟</source>
        <translation>Simulate the panel offline
Simulate</translation>
    </message>
    <message>
        <source>交换串口COM0和COM1的设置
交换串口</source>
        <translation>Swap the settings of serial ports COM0 and COM1
Swap Serial Ports</translation>
    </message>
    <message>
        <source>打开使用手册
使用手册</source>
        <translation>Open the user manual
User Manual</translation>
    </message>
    <message>
        <source>设置数据传输任务
数据传输设置</source>
        <translation>Set the data transfer tasks
Data Transfer Settings</translation>
    </message>
    <message>
        <source>打开这个工程</source>
        <translation>Open this project</translation>
    </message>
    <message>
        <source>复制选中的元件到剪贴板
复制</source>
        <translation>Copy the selected elements to the clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切选中的元件到剪贴板
剪切</source>
        <translation>Cut the selected elements to the clipboard
Cut</translation>
    </message>
    <message>
        <source>粘贴剪贴板中的元件
粘贴</source>
        <translation>Paste the elements from the clipboard
Paste</translation>
    </message>
    <message>
        <source>选中当前画面的全部元件
全选</source>
        <translation>Select every element of the current screen
Select All</translation>
    </message>
    <message>
        <source>撤销
撤销</source>
        <translation>Undo
Undo</translation>
    </message>
    <message>
        <source>重做
重做</source>
        <translation>Redo
Redo</translation>
    </message>
    <message>
        <source>显示程序信息和版本号
关于</source>
        <translation>Show the program&apos;s information and version
About</translation>
    </message>
    <message>
        <source>载入图片失败</source>
        <translation>Loading the picture failed</translation>
    </message>
    <message>
        <source>图片尺寸太大，无法载入!</source>
        <translation>The picture is too large to load!</translation>
    </message>
    <message>
        <source>文字串</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>动态文字串</source>
        <translation>Dynamic text</translation>
    </message>
    <message>
        <source>该画面号已存在，是否覆盖?</source>
        <translation>This screen number already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>请选择工程文件夹</source>
        <translation>Please choose the project folder</translation>
    </message>
    <message>
        <source>输入越界,可输入范围</source>
        <translation>Input out of range. Allowed range</translation>
    </message>
    <message>
        <source>每页只允许放置4个趋势图!</source>
        <translation>At most 4 trend graphs are allowed on a screen!</translation>
    </message>
    <message>
        <source>删除画面</source>
        <translation>Delete Screen</translation>
    </message>
    <message>
        <source>输入越界</source>
        <translation>Input out of range</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <source>请确定是否为ZVX文件!</source>
        <translation>Please make sure it is a ZVX file!</translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation>Copy Screen</translation>
    </message>
    <message>
        <source>工程文件</source>
        <translation>Project Files</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>寄存器类型</source>
        <translation>Register type</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确定删除？</source>
        <translation>Delete it?</translation>
    </message>
    <message>
        <source>请先选择一行</source>
        <translation>Please select a row first</translation>
    </message>
    <message>
        <source>密码输入范围越界</source>
        <translation>The password is out of range</translation>
    </message>
    <message>
        <source>信息输入不能为空</source>
        <translation>The message must not be empty</translation>
    </message>
    <message>
        <source>字状态取值范围越界，必须在-2147483648和2147483647</source>
        <translation>The word state is out of range: it must be between -2147483648 and 2147483647</translation>
    </message>
    <message>
        <source>报警设置条目已存在</source>
        <translation>This alarm entry already exists</translation>
    </message>
    <message>
        <source>是否放弃可能的更改？</source>
        <translation>Discard any changes?</translation>
    </message>
    <message>
        <source>已更改端口的所有关联组态信息都将被复位，是否确认？</source>
        <translation>All settings tied to the changed ports will be reset. Go on?</translation>
    </message>
    <message>
        <source>修改通讯协议</source>
        <translation>Change Communication Protocol</translation>
    </message>
    <message>
        <source>上限必须大于下限</source>
        <translation>The upper limit must be greater than the lower limit</translation>
    </message>
    <message>
        <source>工程创建后，文本显示器型号将不能被修改，确认创建工程？</source>
        <translation>The panel model cannot be changed once the project is created. Create the project?</translation>
    </message>
    <message>
        <source>字符串长度越界，多余字符将被截断。是否继续？</source>
        <translation>The string is too long; the extra characters will be cut off. Continue?</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Communication Settings</translation>
    </message>
    <message>
        <source>全局设置</source>
        <translation>Global Settings</translation>
    </message>
    <message>
        <source>报警设置</source>
        <translation>Alarm Settings</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Screens</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开工程失败</source>
        <translation>Opening the project failed</translation>
    </message>
    <message>
        <source>此工程是由新版本软件创建的，请使用新版本软件</source>
        <translation>This project was made by a newer version of the software; please use the newer version</translation>
    </message>
    <message>
        <source>制作下载文件包失败！</source>
        <translation>Making the download package failed!</translation>
    </message>
    <message>
        <source>未能正常启动</source>
        <translation>Could not start </translation>
    </message>
    <message>
        <source>工程已处于打开状态，请不要重复打开!</source>
        <translation>The project is already open; please do not open it twice!</translation>
    </message>
    <message>
        <source>触发方式</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>源地址</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>目标地址</source>
        <translation>Target address</translation>
    </message>
    <message>
        <source>传输个数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>执行次数</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>有效窗口</source>
        <translation>Valid screen</translation>
    </message>
    <message>
        <source>触发地址</source>
        <translation>Trigger address</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>是否保存对 %s 的更改？</source>
        <translation>Save the changes to %s?</translation>
    </message>
</context>
<context>
    <name>TextPageQuestions</name>
    <message>
        <source>8(仅限英文)</source>
        <translation>8 (Latin only)</translation>
    </message>
</context>
<context>
    <name>WidthCombo</name>
    <message>
        <source>单字</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>双字</source>
        <translation>DWord</translation>
    </message>
</context>
<context>
    <name>XmlFile</name>
    <message>
        <source>XML应当有且只有一个根元素</source>
        <translation>the XML must have exactly one root element</translation>
    </message>
    <message>
        <source>XML有误</source>
        <translation>malformed XML</translation>
    </message>
    <message>
        <source>第 %d 行第 %d 列的XML有误</source>
        <translation>malformed XML at line %d, column %d</translation>
    </message>
    <message>
        <source>声明的编码“%s”与文件的内容不符</source>
        <translation>the declared encoding &apos;%s&apos; does not match the file&apos;s content</translation>
    </message>
    <message>
        <source>声明的编码“%s”无法识别</source>
        <translation>unknown declared encoding &apos;%s&apos;</translation>
    </message>
</context>
</TS>
